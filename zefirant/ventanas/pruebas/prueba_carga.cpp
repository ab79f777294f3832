// "Cargar problema" eligiendo una tubería sin escritor: tras la pregunta de
// guardar, se rechaza en seguida con un mensaje en vez de quedarse esperando
// a que alguien escriba, y el problema abierto sigue como estaba.
#include "zefirant/ventanas/pruebas/programa_zefirant.h"

#include "comun/texto1252.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using CargaZefirant = ProgramaZefirant;

} // namespace

TEST_F(CargaZefirant, UnaTuberiaSinEscritorSeRechazaTrasLaPregunta)
{
    tecla(Qt::Key_Right, Qt::ControlModifier);
    for (const char* t : {"300", "400"}) {
        teclea(Form1->edit_valor(0), "1");
        teclea(Form1->edit_valor(1), t);
        tecla(Qt::Key_PageDown);
    }
    ASSERT_TRUE(mensajes.errores.empty()) << mensajes.errores.front();
    ASSERT_EQ(Form1->estados_definidos, 2);
    ASSERT_EQ(Form1->modificado, 1);
    const std::string tuberia = (dir / "tuberia").string(), antes = (dir / "antes.prb").string();
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);

    // "Sí" a la pregunta: el problema se guarda y la carga sigue.
    mensajes.respuestas.push_back(respuesta::si);
    guardar.push_back(antes);
    abrir.push_back(tuberia);
    Form1->Cargarproblema1Click();
    EXPECT_EQ(mensajes.preguntas, std::vector<std::string>{texto1252::desde_utf8("¿GUARDAR?|¿Desea guardar antes el problema?")});
    EXPECT_EQ(mensajes.errores, std::vector<std::string>{"Error al cargar " + tuberia});
    EXPECT_TRUE(Form1->windowTitle().endsWith(QStringLiteral("antes.prb"))) << Form1->windowTitle().toStdString();
    EXPECT_EQ(Form1->estados_definidos, 2);

    const std::string despues = (dir / "despues.prb").string();
    guardar.push_back(despues);
    Form1->Salvarproblema1Click();
    EXPECT_EQ(lee(antes).size(), 462u + 2 * 54);
    EXPECT_TRUE(lee(despues) == lee(antes)) << "el problema cambió";
}
