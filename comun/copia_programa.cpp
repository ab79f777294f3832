#include "comun/copia_programa.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Veces que se vuelve a probar un hueco cuyo fichero de cerrojo cambió entre
// abrirlo y cerrarlo (otra copia lo borró al acabar); pasadas, se prueba el
// siguiente.
constexpr int INTENTOS_POR_HUECO = 100;

std::string nombre_en_hueco(const std::string& programa, int hueco, const std::string& extension)
{
    std::string n = programa;
    if (hueco > 1) n += "-" + std::to_string(hueco);
    return n + "." + extension;
}

bool mismo_fichero(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int abre(const std::string& ruta, int modo)
{
    int fd = -1;
    do fd = ::open(ruta.c_str(), modo, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Abre (y si falta, crea) el fichero de cerrojo sin esperar nunca: algo que
// no es un fichero normal en su lugar (una tubería con nombre) no detiene el
// arranque, y un enlace simbólico no se sigue. Uno que existe pero no se
// puede escribir (de otro usuario, o en un directorio de sólo lectura) se
// abre para leer: flock lo cierra igual.
int abre_cerrojo(const std::string& ruta)
{
    constexpr int comunes = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = abre(ruta, O_RDWR | O_CREAT | comunes);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR || errno == ETXTBSY))
        fd = abre(ruta, O_RDONLY | comunes);
    return fd;
}

enum class intento { reservado, ocupado, de_nuevo, imposible };

// Un intento de cerrar el hueco de 'ruta': 'fd' queda abierto sólo si se
// reservó.
intento intenta(const std::string& ruta, int& fd)
{
    fd = abre_cerrojo(ruta);
    // Un enlace simbólico en su lugar: el hueco no se puede usar.
    if (fd < 0) return errno == ELOOP ? intento::ocupado : intento::imposible;
    auto suelta = [&fd](intento r) {
        ::close(fd);
        fd = -1;
        return r;
    };
    struct stat abierto {};
    if (::fstat(fd, &abierto) != 0) return suelta(intento::imposible);
    if (!S_ISREG(abierto.st_mode)) return suelta(intento::ocupado);
    int r = 0;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) return suelta(errno == EWOULDBLOCK ? intento::ocupado : intento::imposible);
    // La copia que tenía el hueco borra el fichero al acabar, y otra puede
    // haber creado ya uno nuevo con el nombre: el cerrojo vale sólo si el
    // nombre sigue llevando al fichero cerrado.
    struct stat ahora {};
    if (::lstat(ruta.c_str(), &ahora) != 0 || !mismo_fichero(abierto, ahora)) return suelta(intento::de_nuevo);
    return intento::reservado;
}

} // namespace

void copia_programa::reserva(const std::string& directorio, const std::string& programa)
{
    libera();
    programa_ = programa;
    std::string dir = directorio;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    for (int hueco = 1;; ++hueco) {
        const std::string ruta = dir + nombre_en_hueco(programa, hueco, "LCK");
        intento r = intento::de_nuevo;
        for (int i = 0; i < INTENTOS_POR_HUECO && r == intento::de_nuevo; ++i) r = intenta(ruta, fd_);
        if (r == intento::ocupado || r == intento::de_nuevo) continue;
        // Sin cerrojo posible, la copia usa los nombres de este hueco: los de
        // siempre en el 1; en otro, unos que no son de la copia del hueco
        // anterior.
        hueco_ = hueco;
        if (r == intento::reservado) ruta_cerrojo_ = ruta;
        return;
    }
}

void copia_programa::libera(const std::vector<std::string>& ficheros_del_hueco)
{
    if (fd_ >= 0) {
        if (hueco_ > 1)
            for (const std::string& f : ficheros_del_hueco) ::unlink(f.c_str());
        // Se borra mientras se tiene el cerrojo, y sólo si el nombre aún lleva
        // a este fichero: nunca el de otra copia.
        struct stat abierto {}, ahora {};
        if (::fstat(fd_, &abierto) == 0 && ::lstat(ruta_cerrojo_.c_str(), &ahora) == 0 && mismo_fichero(abierto, ahora))
            ::unlink(ruta_cerrojo_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
    ruta_cerrojo_.clear();
    hueco_ = 1;
}

std::string copia_programa::nombre(const std::string& extension) const
{
    return nombre_en_hueco(programa_, hueco_, extension);
}
