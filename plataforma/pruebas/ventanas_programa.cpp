/*
 * Gives each window test its own program directory holding copies of the listed files, and points
 * the program at that directory. It installs hooks so that file dialogs take their answers from
 * the fixture's queues and help requests are only recorded; TearDown removes every hook, the print
 * hook included, and then the directory. The remaining helpers drive the windows as a user would:
 * typing, keys, clicks, printing to a PDF or cancelling the print dialog. They also read the
 * print, preview and clipboard output back for checks.
 */
#include "plataforma/pruebas/ventanas_programa.h"

#include "comun/pruebas/directorio_prueba.h"
#include "plataforma/aplicacion.h"
#include "plataforma/ayuda.h"
#include "plataforma/dialogos.h"
#include "plataforma/informe.h"
#include "plataforma/pruebas/texto_pdf.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QTest>

#include <fstream>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

VentanasPrograma::VentanasPrograma(std::string programa, fs::path origen, std::vector<std::string> ficheros)
    : programa_(std::move(programa)), origen_(std::move(origen)), ficheros_(std::move(ficheros))
{
}

void VentanasPrograma::SetUp()
{
    dir = directorio_prueba(programa_ + "_ventanas");
    for (const std::string& f : ficheros_) fs::copy_file(origen_ / f, dir / f);
    pon_directorio_programa(dir.string() + "/");
    // Each dialog shown consumes one queued answer, and an empty queue cancels it. The lambdas
    // capture 'this', which is why TearDown clears them.
    pon_dialogos([this](QWidget*) { return siguiente(abrir); }, [this](QWidget*) { return siguiente(guardar); });
    // Each help request is recorded as the two strings joined by "#".
    pon_servicio_ayuda([this](const std::string& r, const std::string& c) { ayudas.push_back(r + "#" + c); });
}

void VentanasPrograma::TearDown()
{
    // Cleared first because cancela_impresion leaves its hook installed.
    pon_dialogo_impresion(nullptr);
    pon_dialogos(nullptr, nullptr);
    pon_servicio_ayuda(nullptr);
    pon_directorio_programa("");
    fs::remove_all(dir);
}

std::optional<std::string> VentanasPrograma::siguiente(std::deque<std::optional<std::string>>& cola)
{
    if (cola.empty()) return std::nullopt;
    // Copied before pop_front, which destroys the front element.
    auto r = cola.front();
    cola.pop_front();
    return r;
}

void VentanasPrograma::teclea(QLineEdit* e, const char* texto)
{
    e->setFocus();
    // Selecting all and pressing Delete empties the field, so the typed text replaces the old text
    // instead of being added to it.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QString::fromUtf8(texto));
}

void VentanasPrograma::tecla(Qt::Key k, Qt::KeyboardModifiers m) const
{
    QWidget* foco = QApplication::focusWidget();
    // Without a focused widget the key would have no target, so it goes to the main window.
    QTest::keyClick(foco ? foco : principal(), k, m);
}

void VentanasPrograma::pulsa(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

void VentanasPrograma::imprime_en_pdf(QAbstractButton* imprimir, const fs::path& pdf)
{
    // The hook captures 'pdf' by reference, so it is removed before returning, while 'pdf' still
    // exists. Returning true accepts the dialog.
    pon_dialogo_impresion([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    pulsa(imprimir);
    pon_dialogo_impresion(nullptr);
}

std::optional<std::string> VentanasPrograma::texto_impreso(QAbstractButton* imprimir, const std::string& nombre) const
{
    imprime_en_pdf(imprimir, dir / nombre);
    return texto_pdf(dir / nombre);
}

int VentanasPrograma::cancela_impresion(QAbstractButton* imprimir)
{
    // A static is used because the captureless hook stays installed after this call. It is reset
    // to 0 on each call, and returning false cancels.
    static int dialogos;
    dialogos = 0;
    pon_dialogo_impresion([](QPrinter&, QWidget*) {
        ++dialogos;
        return false;
    });
    pulsa(imprimir);
    return dialogos;
}

QPushButton* VentanasPrograma::boton_imprimir(QWidget* ventana)
{
    // Finds the first push button whose text is exactly "Imprimir"; returns nullptr if there is
    // none.
    for (auto* b : ventana->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Imprimir")) return b;
    return nullptr;
}

std::string VentanasPrograma::lee(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int VentanasPrograma::restos(const std::string& nombre) const
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        // rfind(x, 0) == 0 is a prefix test, and each true adds 1. For "p.dat", the files
        // ".p.dat.tmp", "p.dat~" and "p.dat.~1" each count.
        n += f.rfind("." + nombre, 0) == 0 || f.rfind(nombre + "~", 0) == 0 || f.rfind(nombre + ".~", 0) == 0;
    }
    return n;
}

void VentanasPrograma::comprueba_salida_resultados(QAbstractButton* imprimir, const std::function<void()>& previa,
                                                   const formulario_informe& informe,
                                                   const std::function<void()>& copia, const char* propia,
                                                   const char* ajena) const
{
    const auto impreso = texto_impreso(imprimir, "resultados.pdf");
    // Stops the check here if no text could be extracted.
    ASSERT_TRUE(impreso) << "hace falta pdftotext (poppler-utils)";
    EXPECT_NE(impreso->find(propia), std::string::npos) << *impreso;
    EXPECT_EQ(impreso->find(ajena), std::string::npos) << *impreso;

    previa();
    std::string vista;
    // Joins the texts of the preview's last pages, one per line.
    for (const auto& p : informe.ultimas_paginas())
        for (const auto& t : p.textos) vista += t.cadena.toStdString() + "\n";
    if (QWidget* v = informe.ventana_vista_previa()) v->close();
    EXPECT_NE(vista.find(propia), std::string::npos) << vista;
    EXPECT_EQ(vista.find(ajena), std::string::npos) << vista;

    // Cleared first so that clipboard content left by earlier steps cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    copia();
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(d, nullptr);
    const std::string rtf = d->data(QStringLiteral("text/rtf")).toStdString();
    EXPECT_NE(rtf.find(propia), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find(ajena), std::string::npos);
    EXPECT_TRUE(d->text().contains(QLatin1String(propia)));
}
