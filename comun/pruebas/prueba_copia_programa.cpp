// Hueco de cada copia de un programa en su directorio: copias a la vez, en
// este proceso o en otro, tienen huecos y nombres distintos; el hueco de una
// copia que acaba o muere vuelve a servir.
#include "comun/copia_programa.h"
#include "comun/pruebas/directorio_prueba.h"
#include "comun/pruebas/sin_privilegios.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CopiaPrograma : public ::testing::Test {
protected:
    void SetUp() override { dir = directorio_prueba("copia_programa"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

} // namespace

// Dos reservas en un mismo proceso se excluyen como las de dos procesos: el
// cerrojo es de cada apertura del fichero.
TEST_F(CopiaPrograma, CopiasALaVezTienenHuecosYNombresDistintos)
{
    copia_programa a, b, c, otro;
    a.reserva(dir.string(), "ZEFIRANT");
    b.reserva(dir.string(), "ZEFIRANT");
    c.reserva(dir.string() + "/", "ZEFIRANT");
    otro.reserva(dir.string(), "BRUMALIX");
    EXPECT_EQ(a.hueco(), 1);
    EXPECT_EQ(b.hueco(), 2);
    EXPECT_EQ(c.hueco(), 3);
    EXPECT_EQ(otro.hueco(), 1);
    EXPECT_TRUE(a.con_cerrojo() && b.con_cerrojo() && c.con_cerrojo() && otro.con_cerrojo());
    EXPECT_EQ(a.nombre("TMP"), "ZEFIRANT.TMP");
    EXPECT_EQ(a.nombre("RTF"), "ZEFIRANT.RTF");
    EXPECT_EQ(b.nombre("TMP"), "ZEFIRANT-2.TMP");
    EXPECT_EQ(c.nombre("RTF"), "ZEFIRANT-3.RTF");
    for (const char* f : {"ZEFIRANT.LCK", "ZEFIRANT-2.LCK", "ZEFIRANT-3.LCK", "BRUMALIX.LCK"})
        EXPECT_TRUE(fs::is_regular_file(dir / f)) << f;
}

TEST_F(CopiaPrograma, AlAcabarSueltaElHuecoYBorraSuCerrojo)
{
    copia_programa a, b;
    a.reserva(dir.string(), "ZEFIRANT");
    b.reserva(dir.string(), "ZEFIRANT");
    b.libera();
    EXPECT_FALSE(fs::exists(dir / "ZEFIRANT-2.LCK"));
    copia_programa d;
    d.reserva(dir.string(), "ZEFIRANT");
    EXPECT_EQ(d.hueco(), 2);
    a.libera();
    EXPECT_FALSE(fs::exists(dir / "ZEFIRANT.LCK"));
    EXPECT_TRUE(fs::exists(dir / "ZEFIRANT-2.LCK"));
    copia_programa e;
    e.reserva(dir.string(), "ZEFIRANT");
    EXPECT_EQ(e.hueco(), 1);
    EXPECT_TRUE(e.con_cerrojo());
}

// Una copia matada deja su fichero de cerrojo, pero no el cerrojo: la
// siguiente copia toma su hueco.
TEST_F(CopiaPrograma, ElHuecoDeUnaCopiaMuertaSeVuelveAUsar)
{
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::close(tubo[0]);
        ::alarm(30);
        copia_programa muerta;
        muerta.reserva(dir.string(), "ZEFIRANT");
        const char hueco = static_cast<char>('0' + muerta.hueco());
        if (::write(tubo[1], &hueco, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(tubo[1]);
    char hueco = 0;
    const bool leido = ::read(tubo[0], &hueco, 1) == 1;
    ::close(tubo[0]);
    {
        copia_programa viva;
        if (leido) viva.reserva(dir.string(), "ZEFIRANT");
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, nullptr, 0);
        ASSERT_TRUE(leido);
        EXPECT_EQ(hueco, '1');
        EXPECT_EQ(viva.hueco(), 2);
    }
    ASSERT_TRUE(fs::exists(dir / "ZEFIRANT.LCK"));
    copia_programa siguiente;
    siguiente.reserva(dir.string(), "ZEFIRANT");
    EXPECT_EQ(siguiente.hueco(), 1);
    EXPECT_TRUE(siguiente.con_cerrojo());
}

// Sin poder crear el fichero de cerrojo, los nombres de siempre.
TEST_F(CopiaPrograma, DirectorioDeSoloLecturaDaLosNombresDeSiempre)
{
    sin_privilegios::entrega(dir.string());
    const std::string fallo = sin_privilegios::en_hijo([&] {
        if (::chmod(dir.c_str(), 0555) != 0) return sin_privilegios::falla(1, "chmod");
        copia_programa a, b;
        a.reserva(dir.string(), "ZEFIRANT");
        b.reserva(dir.string(), "ZEFIRANT");
        if (a.con_cerrojo() || a.hueco() != 1 || a.nombre("TMP") != "ZEFIRANT.TMP")
            return sin_privilegios::falla(2, "hueco " + std::to_string(a.hueco()) + ", " + a.nombre("TMP"));
        if (b.hueco() != 1) return sin_privilegios::falla(3, "segunda reserva en el hueco " + std::to_string(b.hueco()));
        return 0;
    });
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(fallo, "");
    EXPECT_FALSE(fs::exists(dir / "ZEFIRANT.LCK"));
}

// Una tubería con nombre donde iría el cerrojo no detiene la reserva ni hace
// de cerrojo: ese hueco no se usa.
TEST_F(CopiaPrograma, LoQueNoEsUnFicheroNoSirveDeCerrojo)
{
    ASSERT_EQ(::mkfifo((dir / "ZEFIRANT.LCK").c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo((dir / "ZEFIRANT-2.LCK").c_str(), 0444), 0);
    sin_privilegios::entrega(dir.string());
    const std::string fallo = sin_privilegios::en_hijo([&] {
        copia_programa a;
        a.reserva(dir.string(), "ZEFIRANT");
        if (a.hueco() != 3 || !a.con_cerrojo()) return sin_privilegios::falla(1, "hueco " + std::to_string(a.hueco()));
        return 0;
    });
    EXPECT_EQ(fallo, "");
}
