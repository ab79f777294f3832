// Una tubería con nombre en la que un hilo escribe sin parar, como un
// programa que no acaba nunca de mandar datos. El hilo la tiene abierta para
// leer y escribir: así nadie espera al abrirla y sus escrituras no fallan
// aunque nadie más la lea; en cuanto alguien lee, la vuelve a llenar.
#pragma once

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

class tuberia_sin_fin {
public:
    explicit tuberia_sin_fin(const std::filesystem::path& ruta)
    {
        if (::mkfifo(ruta.c_str(), 0600) != 0) return;
        fd_ = ::open(ruta.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return;
        hilo_ = std::thread([this] {
            static const char trozo[4096] = {};
            while (!parar_) {
                if (::write(fd_, trozo, sizeof trozo) < 0 && errno == EAGAIN) {
                    pollfd p{fd_, POLLOUT, 0};
                    ::poll(&p, 1, 10);
                }
            }
        });
    }
    ~tuberia_sin_fin()
    {
        parar_ = true;
        if (hilo_.joinable()) hilo_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    tuberia_sin_fin(const tuberia_sin_fin&) = delete;
    tuberia_sin_fin& operator=(const tuberia_sin_fin&) = delete;
    // Falso si no se pudo crear o abrir.
    bool bien() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::atomic<bool> parar_{false};
    std::thread hilo_;
};
