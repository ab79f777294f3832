// "Líneas por página" de la página de listados, al imprimir: las cifras del
// principio, con blancos y un signo delante si se quiere, y lo que siga no
// cuenta; sin cifras, 0 o un negativo dan 45 líneas, sin mensaje.
#include "zefirant/ventanas/pruebas/programa_zefirant.h"

#include "zefirant/ventanas/Unit5.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using LineasImpresasZefirant = ProgramaZefirant;

} // namespace

TEST_F(LineasImpresasZefirant, CifrasDelPrincipio)
{
    Form1->PageControl1->pon_pagina(Form1->TabSheet4);
    pulsa(Form1->Button1);
    ASSERT_TRUE(Form5->isVisible());
    const std::pair<const char*, int> casos[] = {{"30abc", 30}, {" +30 x", 30}, {"0", 45},
                                                 {"-2", 45},    {"abc", 45},    {"", 45}};
    for (const auto& [texto, lineas] : casos) {
        teclea(Form1->Edit26, texto);
        EXPECT_EQ(Form1->lineas_por_pagina_impresas(), lineas) << '"' << texto << '"';
    }
    // Impreso en PDF con "30abc": páginas de 30 líneas, las 10 de cabecera y
    // 20 filas (una por temperatura: 273 K y de 280 a 5000 K cada 10, 474
    // filas).
    teclea(Form1->Edit26, "30abc");
    const auto texto = texto_impreso(Form5->Button6, "listado.pdf");
    ASSERT_TRUE(texto) << "hace falta pdftotext (poppler-utils)";
    std::vector<int> filas;
    std::istringstream paginas(*texto);
    for (std::string pagina; std::getline(paginas, pagina, '\f');) {
        if (pagina.find_first_not_of('\n') == std::string::npos) continue;
        // pdftotext deja la temperatura de cada fila sola en su línea.
        std::istringstream lineas(pagina);
        int n = 0;
        for (std::string l; std::getline(lineas, l);) n += !l.empty() && l.find_first_not_of("0123456789") == std::string::npos;
        filas.push_back(n);
    }
    std::vector<int> esperadas(23, 20);
    esperadas.push_back(14);
    EXPECT_EQ(filas, esperadas);
    EXPECT_TRUE(mensajes.errores.empty()) << mensajes.errores.front();
}
