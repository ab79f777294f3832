// "Cargar problema" con un problema abierto, eligiendo lo que no es un
// problema: una tubería, un dispositivo, un directorio, un fichero enorme.
// Se rechaza en seguida con un mensaje, sin esperar ni llenar la memoria, y
// el problema abierto sigue como estaba.
#include "brumalix/ventanas/pruebas/programa_brumalix.h"

#include "brumalix/ventanas/fichero_problema.h"
#include "comun/pruebas/tuberia_sin_fin.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Un problema salvado y cargado (su nombre en el título) con la página de
// equipos a la vista.
class ProblemaAbiertoBrumalix : public ProgramaBrumalix {
protected:
    void SetUp() override
    {
        ProgramaBrumalix::SetUp();
        if (HasFatalFailure()) return;
        teclea(Form1->edit_valor(0), "10");
        teclea(Form1->edit_valor(1), "300");
        pulsa(Form1->BitBtn9);
        tecla(Qt::Key_2, Qt::ControlModifier);
        teclea(Form1->Edit13, "Caldera");
        teclea(Form1->Edit14, "1");
        teclea(Form1->Edit15, "1");
        const std::string a = (dir / "a.bmx").string();
        guardar.push_back(a);
        Form1->Salvarproblema1Click();
        bytes = lee(a);
        Form1->Nuevoproblema1Click();
        abrir.push_back(a);
        Form1->Cargarfichero1Click();
        tecla(Qt::Key_2, Qt::ControlModifier);
        titulo = Form1->windowTitle().toStdString();
        ASSERT_TRUE(mensajes.errores.empty()) << mensajes.errores.front();
        ASSERT_TRUE(titulo.ends_with("a.bmx")) << titulo;
    }
    static std::string pagina() { return Form1->PageControl1->tabText(Form1->PageControl1->currentIndex()).toStdString(); }
    // Elige 'ruta' en "Cargar problema": un solo mensaje, y el problema, el
    // título y la página como estaban; salvado otra vez, los mismos bytes.
    void rechaza(const std::string& ruta)
    {
        mensajes.errores.clear();
        abrir.push_back(ruta);
        Form1->Cargarfichero1Click();
        EXPECT_EQ(mensajes.errores, std::vector<std::string>{"Error al cargar " + ruta});
        EXPECT_EQ(Form1->windowTitle().toStdString(), titulo);
        EXPECT_EQ(pagina(), "Equipos");
        EXPECT_EQ(Form1->Edit13->text().toStdString(), "Caldera");
        const std::string otra_vez = (dir / "otra_vez.bmx").string();
        guardar.push_back(otra_vez);
        Form1->Salvarproblema1Click();
        EXPECT_TRUE(lee(otra_vez) == bytes) << "el problema cambió";
    }
    std::string bytes;
    std::string titulo;
};

enum class eleccion { TuberiaSinEscritor, TuberiaSinFin, Directorio, DispositivoCero, FicheroDe300MB };

class EleccionQueNoEsUnProblema : public ProblemaAbiertoBrumalix, public ::testing::WithParamInterface<eleccion> {};

const char* const nombres_eleccion[] = {"TuberiaSinEscritor", "TuberiaSinFin", "Directorio", "DispositivoCero",
                                        "FicheroDe300MB"};

void PrintTo(eleccion e, std::ostream* o) { *o << nombres_eleccion[static_cast<int>(e)]; }

std::string nombre_eleccion(const ::testing::TestParamInfo<eleccion>& i) { return nombres_eleccion[static_cast<int>(i.param)]; }

} // namespace

TEST_P(EleccionQueNoEsUnProblema, SeRechazaSinLeerla)
{
    fs::path ruta = dir / "elegido";
    std::optional<tuberia_sin_fin> sin_fin;
    switch (GetParam()) {
    case eleccion::TuberiaSinEscritor:
        ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);
        break;
    case eleccion::TuberiaSinFin:
        sin_fin.emplace(ruta);
        ASSERT_TRUE(sin_fin->bien());
        break;
    case eleccion::Directorio:
        fs::create_directory(ruta);
        break;
    case eleccion::DispositivoCero:
        ruta = "/dev/zero";
        if (!fs::is_character_file(ruta)) GTEST_SKIP() << "no hay /dev/zero";
        break;
    case eleccion::FicheroDe300MB:
        // Ceros sin ocupar disco: leído entero sería un problema vacío en la
        // disposición antigua seguido de 300 MB que no cuentan.
        std::ofstream(ruta).close();
        fs::resize_file(ruta, 300u << 20);
        break;
    }
    rechaza(ruta.string());
}

INSTANTIATE_TEST_SUITE_P(Elecciones, EleccionQueNoEsUnProblema,
                         ::testing::Values(eleccion::TuberiaSinEscritor, eleccion::TuberiaSinFin, eleccion::Directorio,
                                           eleccion::DispositivoCero, eleccion::FicheroDe300MB),
                         nombre_eleccion);

// Lo que sigue a un problema no cuenta mientras el fichero no pase del mayor
// problema posible: con 24229 bytes justos se carga; con uno más, no.
TEST_F(ProblemaAbiertoBrumalix, HastaElTamanoDelMayorProblema)
{
    ASSERT_EQ(BYTES_MAXIMOS_PROBLEMA, 24229u);
    std::string relleno = bytes;
    relleno.resize(BYTES_MAXIMOS_PROBLEMA + 1, '\0');
    const std::string mayor = (dir / "mayor.bmx").string(), justo = (dir / "justo.bmx").string();
    std::ofstream(mayor, std::ios::binary) << relleno;
    relleno.pop_back();
    std::ofstream(justo, std::ios::binary) << relleno;
    rechaza(mayor);

    mensajes.errores.clear();
    abrir.push_back(justo);
    Form1->Cargarfichero1Click();
    EXPECT_TRUE(mensajes.errores.empty()) << mensajes.errores.front();
    EXPECT_TRUE(Form1->windowTitle().endsWith(QStringLiteral("justo.bmx")));
    const std::string otra_vez = (dir / "justo_otra_vez.bmx").string();
    guardar.push_back(otra_vez);
    Form1->Salvarproblema1Click();
    EXPECT_TRUE(lee(otra_vez) == bytes) << "el problema cargado no es el del principio";
}
