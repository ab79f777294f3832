// Otra copia del programa que corre a la vez que la de la prueba, en el mismo
// directorio del programa: un proceso hijo que crea sus propias ventanas y
// hace, orden a orden, lo que la prueba le pide (arrancar, calcular,
// imprimir, salir).
//
// El hijo se crea antes que las ventanas de la prueba, para que no herede
// nada de ellas (ni el cerrojo de su hueco). Cada orden es una línea por un
// par de sockets, y la respuesta otra línea. El hijo acaba con la orden
// "fin", cuando la prueba cierra su lado o, si algo lo deja esperando, por
// la alarma de 'segundos'; nunca vuelve a las pruebas.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

class otra_copia {
public:
    // 'atiende' hace una orden en el hijo y devuelve su respuesta (sin saltos
    // de línea).
    explicit otra_copia(const std::function<std::string(const std::string&)>& atiende, unsigned segundos = 120)
    {
        int par[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) return;
        std::fflush(nullptr);
        hijo_ = ::fork();
        if (hijo_ < 0) {
            ::close(par[0]);
            ::close(par[1]);
            return;
        }
        if (hijo_ == 0) {
            ::close(par[0]);
            std::signal(SIGALRM, SIG_DFL);
            ::alarm(segundos);
            for (std::string orden; lee_linea(par[1], orden) && orden != "fin";) {
                std::string respuesta;
                try {
                    respuesta = atiende(orden);
                } catch (...) {
                    respuesta = "excepción";
                }
                if (!escribe_linea(par[1], respuesta)) break;
            }
            std::fflush(nullptr);
            ::_exit(0);
        }
        ::close(par[1]);
        fd_ = par[0];
    }
    ~otra_copia() { acaba(); }
    otra_copia(const otra_copia&) = delete;
    otra_copia& operator=(const otra_copia&) = delete;

    // Da una orden y espera su respuesta; "<sin respuesta>" si el hijo ya no
    // está.
    std::string pide(const std::string& orden)
    {
        std::string respuesta;
        if (fd_ < 0 || !escribe_linea(fd_, orden) || !lee_linea(fd_, respuesta)) return "<sin respuesta>";
        return respuesta;
    }

    // Termina el hijo y espera a que acabe.
    void acaba()
    {
        if (fd_ >= 0) {
            escribe_linea(fd_, "fin");
            ::close(fd_);
            fd_ = -1;
        }
        if (hijo_ > 0) {
            ::waitpid(hijo_, nullptr, 0);
            hijo_ = -1;
        }
    }

private:
    static bool lee_linea(int fd, std::string& linea)
    {
        linea.clear();
        for (;;) {
            char c = 0;
            const ssize_t n = ::recv(fd, &c, 1, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n != 1) return false;
            if (c == '\n') return true;
            linea += c;
        }
    }
    static bool escribe_linea(int fd, const std::string& linea)
    {
        const std::string s = linea + "\n";
        return ::send(fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
    }

    pid_t hijo_ = -1;
    int fd_ = -1;
};
