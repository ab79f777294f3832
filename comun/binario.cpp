#include "comun/binario.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace binario {

bool lee_fichero(const std::string& ruta, std::vector<unsigned char>& datos)
{
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> leidos;
    unsigned char trozo[65536];
    std::size_t n;
    while ((n = std::fread(trozo, 1, sizeof trozo, f)) > 0) leidos.insert(leidos.end(), trozo, trozo + n);
    bool bien = !std::ferror(f);
    std::fclose(f);
    if (bien) datos.swap(leidos);
    return bien;
}

namespace {

// Cierra el descriptor al salir del ámbito.
class descriptor {
public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

lectura_fichero lee_fichero_acotado(const std::string& ruta, std::size_t maximo, std::vector<unsigned char>& datos)
{
    // O_NONBLOCK: abrir una tubería sin escritor (o un dispositivo que
    // espera) vuelve en el acto; O_NOCTTY: un terminal elegido no pasa a ser
    // el del programa. En un fichero regular no cambian nada.
    const descriptor d(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (d.fd() < 0) return lectura_fichero::no_abierto;
    struct stat st {};
    if (::fstat(d.fd(), &st) != 0) return lectura_fichero::no_leido;
    if (!S_ISREG(st.st_mode)) return lectura_fichero::no_regular;
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maximo) return lectura_fichero::demasiado_grande;
    // Un byte más que el máximo basta para saber que el fichero pasa de él.
    const std::size_t tope = maximo < SIZE_MAX ? maximo + 1 : maximo;
    std::vector<unsigned char> leidos(std::min(static_cast<std::size_t>(st.st_size) + 1, tope));
    std::size_t n = 0;
    while (n < tope) {
        if (n == leidos.size()) leidos.resize(std::min(tope, 2 * leidos.size()));
        const ssize_t r = ::read(d.fd(), leidos.data() + n, leidos.size() - n);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return lectura_fichero::no_leido;
        if (r == 0) break;
        n += static_cast<std::size_t>(r);
    }
    if (n > maximo) return lectura_fichero::demasiado_grande;
    leidos.resize(n);
    datos.swap(leidos);
    return lectura_fichero::bien;
}

} // namespace binario
