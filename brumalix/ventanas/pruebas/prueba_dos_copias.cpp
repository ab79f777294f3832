// Dos copias de BRUMALIX a la vez en el mismo directorio del programa: la de
// la prueba y otra en un proceso hijo, con sus propias ventanas. Calculan
// problemas distintos por turnos, y lo que cada una imprime, ve en la vista
// previa, copia al portapapeles y lista es siempre lo suyo.
#include "brumalix/ventanas/Unit1.h"
#include "brumalix/ventanas/Unit10.h"
#include "brumalix/ventanas/Unit11.h"
#include "brumalix/ventanas/Unit12.h"
#include "brumalix/ventanas/Unit5.h"
#include "brumalix/ventanas/ventanas.h"

#include "plataforma/pruebas/otra_copia.h"
#include "plataforma/pruebas/texto_pdf.h"
#include "plataforma/pruebas/ventanas_programa.h"

#include <QApplication>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Temperatura del estado del problema de cada copia: la de la prueba (A) y
// la otra (B), como sale en la tabla de estados.
const char* const MARCA_A = "100,00";
const char* const MARCA_B = "345,00";

class DosCopiasBrumalix : public VentanasPrograma {
protected:
    DosCopiasBrumalix() : VentanasPrograma("brumalix", DIR_DATOS, {"f1-bin.dat", "f2-bin.dat", "BRUMALIX.HLP"}) {}
    void TearDown() override
    {
        if (Form1) destruye_ventanas();
        VentanasPrograma::TearDown();
    }
    QWidget* principal() const override { return Form1; }

    // Las ventanas de una copia; da el nombre de su fichero temporal.
    static std::string arranca()
    {
        crea_ventanas();
        Form1->show();
        QApplication::setActiveWindow(Form1);
        if (!Form1->arrancado()) return "no arrancó";
        return fs::path(Form1->ruta_temporal).filename().string();
    }
    // Un estado dado por p y t, y "Calcular estados".
    static void calcula_problema(const char* p, const char* t)
    {
        teclea(Form1->edit_valor(0), p);
        teclea(Form1->edit_valor(1), t);
        pulsa(Form1->BitBtn9);
        Form1->Calcularestados1Click();
    }
    // Imprime el listado de las curvas límite en el PDF 'nombre'.
    void imprime_listado(const std::string& nombre) const
    {
        Form1->Curvaslmite1Click();
        pulsa(Listados->Button1);
        imprime_en_pdf(Form11->Button6, dir / nombre);
        Form11->hide();
    }
    // Los mensajes de error desde la última orden, juntos en una línea.
    std::string errores()
    {
        std::string r;
        for (const std::string& e : mensajes.errores) r += (r.empty() ? "" : " | ") + e;
        mensajes.errores.clear();
        return r;
    }

    // Lo que hace la otra copia, en su proceso: problema B.
    std::string atiende(const std::string& orden)
    {
        if (orden == "arranca") return arranca();
        if (orden == "calcula") calcula_problema("5", "345");
        else if (orden == "recalcula") Form1->Calcularestados1Click();
        else if (orden == "imprime") imprime_en_pdf(Resultados->Button2, dir / "otra.pdf");
        else if (orden == "copia") Resultados->Enviaralclipboard1Click();
        else if (orden == "lista") imprime_listado("otra_listado.pdf");
        else if (orden == "sal") {
            Form1->Salir1Click();
            destruye_ventanas();
        }
        return errores();
    }

    // "Imprimir", la vista previa y la copia al portapapeles de los
    // resultados de esta copia enseñan su problema (A) y no el de la otra.
    void comprueba_resultados(const std::string& cuando)
    {
        SCOPED_TRACE(cuando);
        comprueba_salida_resultados(Resultados->Button2, [] { Resultados->Preview1Click(); }, *Impresion->QuickReport1,
                                    [] { Resultados->Enviaralclipboard1Click(); }, MARCA_A, MARCA_B);
        EXPECT_EQ(errores(), "");
    }
};

} // namespace

// La otra copia arrancó antes y usa los nombres de siempre; ésta, los de su
// hueco. La otra calcula después que ésta, imprime un listado (que pasa por
// su temporal y lo borra) y sale (y deja su temporal): ésta sigue dando lo
// suyo. El listado de ésta tampoco toca los resultados de la otra.
TEST_F(DosCopiasBrumalix, CadaCopiaImprimeCopiaYListaSusResultados)
{
    otra_copia otra([this](const std::string& orden) { return atiende(orden); });
    EXPECT_EQ(otra.pide("arranca"), "BRUMALIX.TMP");
    const std::string nombre = arranca();
    ASSERT_TRUE(Form1->arrancado());
    EXPECT_EQ(nombre, "BRUMALIX-2.TMP");
    calcula_problema("1", "100");
    ASSERT_EQ(errores(), "");
    ASSERT_EQ(otra.pide("calcula"), "");
    comprueba_resultados("la otra calculó después");

    ASSERT_EQ(otra.pide("lista"), "");
    comprueba_resultados("la otra imprimió un listado");

    ASSERT_EQ(otra.pide("recalcula"), "");
    imprime_listado("listado.pdf");
    const auto listado = texto_pdf(dir / "listado.pdf");
    ASSERT_TRUE(listado) << "hace falta pdftotext (poppler-utils)";
    EXPECT_NE(listado->find("presión"), std::string::npos) << *listado;
    ASSERT_EQ(otra.pide("imprime"), "");
    const auto de_la_otra = texto_pdf(dir / "otra.pdf");
    ASSERT_TRUE(de_la_otra);
    EXPECT_NE(de_la_otra->find(MARCA_B), std::string::npos) << *de_la_otra;
    EXPECT_EQ(de_la_otra->find(MARCA_A), std::string::npos) << *de_la_otra;

    // El listado de ésta borró su temporal: vuelve a calcular.
    Form1->Calcularestados1Click();
    ASSERT_EQ(otra.pide("sal"), "");
    EXPECT_NE(lee(dir / "BRUMALIX.TMP").find(MARCA_B), std::string::npos);
    comprueba_resultados("la otra salió");
}

// Ésta arrancó antes: la otra, en el hueco 2, borra al salir su temporal, su
// RTF y su cerrojo, y nada de ésta.
TEST_F(DosCopiasBrumalix, LaSegundaCopiaBorraSoloLoSuyoAlSalir)
{
    otra_copia otra([this](const std::string& orden) { return atiende(orden); });
    const std::string nombre = arranca();
    ASSERT_TRUE(Form1->arrancado());
    EXPECT_EQ(nombre, "BRUMALIX.TMP");
    EXPECT_EQ(otra.pide("arranca"), "BRUMALIX-2.TMP");
    calcula_problema("1", "100");
    ASSERT_EQ(errores(), "");
    ASSERT_EQ(otra.pide("calcula"), "");
    ASSERT_EQ(otra.pide("copia"), "");
    EXPECT_TRUE(fs::exists(dir / "BRUMALIX-2.RTF"));
    ASSERT_EQ(otra.pide("sal"), "");
    for (const char* f : {"BRUMALIX-2.TMP", "BRUMALIX-2.RTF", "BRUMALIX-2.LCK"}) EXPECT_FALSE(fs::exists(dir / f)) << f;
    comprueba_resultados("la otra salió");
    EXPECT_TRUE(fs::exists(dir / "BRUMALIX.TMP"));
    EXPECT_TRUE(fs::exists(dir / "BRUMALIX.RTF"));
}
