// Dos copias de ZEFIRANT a la vez en el mismo directorio del programa: la de
// la prueba y otra en un proceso hijo, con sus propias ventanas. Calculan
// problemas distintos por turnos, y lo que cada una imprime, ve en la vista
// previa, copia al portapapeles y lista es siempre lo suyo.
#include "zefirant/ventanas/Unit1.h"
#include "zefirant/ventanas/Unit11.h"
#include "zefirant/ventanas/Unit12.h"
#include "zefirant/ventanas/Unit5.h"
#include "zefirant/ventanas/ventanas.h"

#include "plataforma/pruebas/otra_copia.h"
#include "plataforma/pruebas/texto_pdf.h"
#include "plataforma/pruebas/ventanas_programa.h"
#include "zefirant/motor/unidades.h"

#include <QApplication>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Temperaturas de los estados del problema de cada copia: la de la prueba
// (A) y la otra (B). Cada una sale en las tablas como "400,00", "900,00"...
const char* const MARCA_A = "400,00";
const char* const MARCA_B = "900,00";

class DosCopiasZefirant : public VentanasPrograma {
protected:
    DosCopiasZefirant() : VentanasPrograma("zefirant", DIR_DATOS, {"GASES.DAT", "GASOLINA.DAT", "ZEFIRANT.HLP"}) {}
    void SetUp() override
    {
        VentanasPrograma::SetUp();
        unidad_masa_kg = unidad_energia_kcal = unidad_presion_at = 0;
    }
    void TearDown() override
    {
        if (Form1) destruye_ventanas();
        VentanasPrograma::TearDown();
    }
    QWidget* principal() const override { return Form1; }

    // Las ventanas de una copia; da el nombre de su fichero temporal.
    std::string arranca()
    {
        if (!crea_ventanas()) return "no arrancó";
        Form1->show();
        QApplication::setActiveWindow(Form1);
        return fs::path(Form1->ruta_temporal).filename().string();
    }
    // Dos estados de aire dados por p y T, y "Calcular estados".
    void calcula_problema(const char* t1, const char* t2)
    {
        tecla(Qt::Key_Right, Qt::ControlModifier);
        estado("1", t1);
        estado("2", t2);
        Form1->Calcularestados2Click();
    }
    void estado(const char* p, const char* t) const
    {
        teclea(Form1->edit_valor(0), p);
        teclea(Form1->edit_valor(1), t);
        tecla(Qt::Key_PageDown);
    }
    // Imprime el listado de propiedades en el PDF 'nombre'.
    void imprime_listado(const std::string& nombre) const
    {
        Form1->PageControl1->pon_pagina(Form1->TabSheet4);
        pulsa(Form1->Button1);
        imprime_en_pdf(Form5->Button6, dir / nombre);
        Form5->hide();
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
        if (orden == "calcula") calcula_problema("900", "800");
        else if (orden == "recalcula") Form1->Calcularestados2Click();
        else if (orden == "imprime") imprime_en_pdf(Form11->Button5, dir / "otra.pdf");
        else if (orden == "copia") Form11->Enviaralclipboard1Click();
        else if (orden == "lista") imprime_listado("otra_listado.pdf");
        else if (orden == "sal") {
            mensajes.respuestas.push_back(respuesta::no);  // sin guardar el problema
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
        comprueba_salida_resultados(Form11->Button5, [] { Form11->Preview1Click(); }, *Form12->QuickReport1,
                                    [] { Form11->Enviaralclipboard1Click(); }, MARCA_A, MARCA_B);
        EXPECT_EQ(errores(), "");
    }
};

} // namespace

// La otra copia arrancó antes y usa los nombres de siempre; ésta, los de su
// hueco. La otra calcula después que ésta, imprime un listado (que pasa por
// su temporal y lo borra) y sale (y borra su temporal): ésta sigue dando lo
// suyo. El listado de ésta tampoco toca los resultados de la otra.
TEST_F(DosCopiasZefirant, CadaCopiaImprimeCopiaYListaSusResultados)
{
    otra_copia otra([this](const std::string& orden) { return atiende(orden); });
    EXPECT_EQ(otra.pide("arranca"), "ZEFIRANT.TMP");
    const std::string nombre = arranca();
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(nombre, "ZEFIRANT-2.TMP");
    calcula_problema("400", "500");
    ASSERT_EQ(errores(), "");
    ASSERT_EQ(otra.pide("calcula"), "");
    comprueba_resultados("la otra calculó después");

    ASSERT_EQ(otra.pide("lista"), "");
    comprueba_resultados("la otra imprimió un listado");

    ASSERT_EQ(otra.pide("recalcula"), "");
    imprime_listado("listado.pdf");
    const auto listado = texto_pdf(dir / "listado.pdf");
    ASSERT_TRUE(listado) << "hace falta pdftotext (poppler-utils)";
    EXPECT_NE(listado->find("Listado de propiedades"), std::string::npos) << *listado;
    ASSERT_EQ(otra.pide("imprime"), "");
    const auto de_la_otra = texto_pdf(dir / "otra.pdf");
    ASSERT_TRUE(de_la_otra);
    EXPECT_NE(de_la_otra->find(MARCA_B), std::string::npos) << *de_la_otra;
    EXPECT_EQ(de_la_otra->find(MARCA_A), std::string::npos) << *de_la_otra;

    // El listado de ésta borró su temporal: vuelve a calcular.
    Form1->Calcularestados2Click();
    ASSERT_EQ(otra.pide("sal"), "");
    EXPECT_FALSE(fs::exists(dir / "ZEFIRANT.TMP"));
    comprueba_resultados("la otra salió");
}

// Ésta arrancó antes: la otra, en el hueco 2, borra al salir su temporal, su
// RTF y su cerrojo, y nada de ésta.
TEST_F(DosCopiasZefirant, LaSegundaCopiaBorraSoloLoSuyoAlSalir)
{
    otra_copia otra([this](const std::string& orden) { return atiende(orden); });
    const std::string nombre = arranca();
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(nombre, "ZEFIRANT.TMP");
    EXPECT_EQ(otra.pide("arranca"), "ZEFIRANT-2.TMP");
    calcula_problema("400", "500");
    ASSERT_EQ(errores(), "");
    ASSERT_EQ(otra.pide("calcula"), "");
    ASSERT_EQ(otra.pide("copia"), "");
    EXPECT_TRUE(fs::exists(dir / "ZEFIRANT-2.RTF"));
    ASSERT_EQ(otra.pide("sal"), "");
    for (const char* f : {"ZEFIRANT-2.TMP", "ZEFIRANT-2.RTF", "ZEFIRANT-2.LCK"}) EXPECT_FALSE(fs::exists(dir / f)) << f;
    EXPECT_TRUE(fs::exists(dir / "ZEFIRANT.TMP"));
    comprueba_resultados("la otra salió");
    EXPECT_TRUE(fs::exists(dir / "ZEFIRANT.RTF"));
}
