// Lectura de un fichero que elige el usuario, con un tamaño máximo: lo que
// no es un fichero no se lee ni se espera, y nunca se lee más que el
// máximo y un byte.
#include "comun/binario.h"
#include "comun/pruebas/directorio_prueba.h"
#include "comun/pruebas/tuberia_sin_fin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAXIMO = 100;

// Lo que lleva leído el proceso (el "rchar" de /proc/self/io). Con
// 'con_esta_lectura' cuenta también los bytes de esta lectura, así que
// entre una medida con ella y otra sin ella, la diferencia es lo que se leyó
// en medio. Nada si el sistema no lo dice.
std::optional<long long> leido_por_el_proceso(bool con_esta_lectura)
{
    const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char texto[1024];
    const ssize_t n = ::read(fd, texto, sizeof texto - 1);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    texto[n] = '\0';
    const char* rchar = std::strstr(texto, "rchar: ");
    if (!rchar) return std::nullopt;
    const long long v = std::atoll(rchar + 7);
    return con_esta_lectura ? v + n : v;
}

void escribe(const fs::path& ruta, std::size_t bytes) { std::ofstream(ruta, std::ios::binary) << std::string(bytes, 'x'); }

} // namespace

// Una tubería sin escritor o que no deja de llegar, un directorio o un
// dispositivo: se rechazan en el acto, sin leer, y el destino no cambia.
TEST(LecturaAcotada, LoQueNoEsUnFicheroNoSeLee)
{
    const fs::path dir = directorio_prueba("binario");
    const fs::path sin_escritor = dir / "sin_escritor";
    ASSERT_EQ(::mkfifo(sin_escritor.c_str(), 0600), 0);
    const tuberia_sin_fin sin_fin(dir / "sin_fin");
    ASSERT_TRUE(sin_fin.bien());
    std::vector<fs::path> rutas = {sin_escritor, dir / "sin_fin", dir};
    if (fs::is_character_file("/dev/zero")) rutas.push_back("/dev/zero");
    for (const fs::path& ruta : rutas) {
        std::vector<unsigned char> datos = {1, 2, 3};
        EXPECT_EQ(binario::lee_fichero_acotado(ruta, MAXIMO, datos), binario::lectura_fichero::no_regular) << ruta;
        EXPECT_EQ(datos, (std::vector<unsigned char>{1, 2, 3})) << ruta;
    }
    fs::remove_all(dir);
}

// Un fichero del máximo se lee entero. Uno que dice ser mayor (300 MB sin
// ocupar disco), uno de un byte más o uno que dice no tener nada y da más
// (como los de /proc) se rechazan sin leer más del máximo y un byte.
TEST(LecturaAcotada, NuncaLeeMasDelMaximoYUnByte)
{
    const fs::path dir = directorio_prueba("binario");
    escribe(dir / "justo", MAXIMO);
    std::vector<unsigned char> datos;
    ASSERT_EQ(binario::lee_fichero_acotado(dir / "justo", MAXIMO, datos), binario::lectura_fichero::bien);
    EXPECT_EQ(datos, std::vector<unsigned char>(MAXIMO, 'x'));

    escribe(dir / "uno_mas", MAXIMO + 1);
    escribe(dir / "enorme", 0);
    fs::resize_file(dir / "enorme", 300u << 20);
    for (const fs::path& ruta : {dir / "uno_mas", dir / "enorme", fs::path("/proc/self/status")}) {
        if (!fs::exists(ruta)) continue;
        datos = {1, 2, 3};
        const auto antes = leido_por_el_proceso(true);
        EXPECT_EQ(binario::lee_fichero_acotado(ruta, MAXIMO, datos), binario::lectura_fichero::demasiado_grande) << ruta;
        const auto despues = leido_por_el_proceso(false);
        EXPECT_EQ(datos, (std::vector<unsigned char>{1, 2, 3})) << ruta;
        if (antes && despues) {
            EXPECT_LE(*despues - *antes, static_cast<long long>(MAXIMO + 1)) << ruta;
        }
    }
    fs::remove_all(dir);
}
