// "Líneas por página" del diálogo de listados, al imprimir: un entero con
// signo y blancos alrededor si se quiere; lo que no es un entero, 0 o un
// negativo dan 45 líneas, sin mensaje.
#include "brumalix/ventanas/pruebas/programa_brumalix.h"

#include "brumalix/ventanas/Unit10.h"
#include "brumalix/ventanas/Unit11.h"
#include "brumalix/ventanas/Unit13.h"

#include "plataforma/informe.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class LineasImpresasBrumalix : public ProgramaBrumalix {
protected:
    // Bandas de detalle de cada página del listado impreso con 'lineas' en
    // "Líneas por página": la etiqueta principal de cada línea está en la
    // columna 8 del formulario.
    static std::vector<int> lineas_de_cada_pagina(const char* lineas)
    {
        teclea(Listados->Edit7, lineas);
        std::vector<int> r;
        for (const pagina_informe& p : imprelist1->QuickReport1->ejecuta()) {
            int n = 0;
            for (const auto& t : p.textos) n += t.x == formulario_informe::MARGEN_10MM + 8 && t.paso == 7;
            r.push_back(n);
        }
        return r;
    }
};

} // namespace

TEST_F(LineasImpresasBrumalix, EnteroConSigno)
{
    Form1->Curvaslmite1Click();
    pulsa(Listados->Button1);
    ASSERT_TRUE(mensajes.errores.empty()) << mensajes.errores.front();
    const std::pair<const char*, int> casos[] = {{"+3", 3},   {" +3 ", 3}, {"0", 45},    {"-2", 45},
                                                 {"abc", 45}, {"", 45},    {"30abc", 45}};
    for (const auto& [texto, lineas] : casos) {
        teclea(Listados->Edit7, texto);
        EXPECT_EQ(Listados->lineas_por_pagina_impresas(), lineas) << '"' << texto << '"';
    }
    // Impreso, "+3" pagina como "3" (menos líneas que la cabecera: la página
    // sólo se corta cuando está llena), no como las 45 de omisión.
    const std::vector<int> tres = lineas_de_cada_pagina("3");
    ASSERT_GE(tres.size(), 2u);
    EXPECT_EQ(lineas_de_cada_pagina("+3"), tres);
    EXPECT_NE(lineas_de_cada_pagina("0"), tres);
    EXPECT_TRUE(mensajes.errores.empty()) << mensajes.errores.front();
}
