// Ficheros propios de cada copia de un programa que corre a la vez que otras
// en el mismo directorio.
//
// Cada copia en marcha reserva un hueco del directorio del programa, y el
// hueco da el nombre de sus ficheros: el hueco 1 lleva los nombres de
// siempre (ZEFIRANT.TMP, ZEFIRANT.RTF) y el hueco k, de 2 en adelante, los
// mismos con "-k" (ZEFIRANT-2.TMP, ZEFIRANT-2.RTF). Así una copia sola usa
// los nombres de siempre, y lo que una copia escribe, lee o borra nunca es de
// otra.
//
// Un hueco es de la copia que tiene el cerrojo (flock exclusivo) de su
// fichero de cerrojo, en el mismo directorio: ZEFIRANT.LCK para el hueco 1,
// ZEFIRANT-2.LCK para el 2... Se reserva el primer hueco cuyo cerrojo está
// libre, sin esperar a ninguno. Una copia que acaba borra el fichero de
// cerrojo mientras aún lo tiene; una que muere (matada, caída) pierde el
// cerrojo con el proceso y deja el fichero, que la siguiente copia de ese
// hueco vuelve a usar, igual que los ficheros que dejó. Algo que no es un
// fichero normal en lugar del de cerrojo (una tubería, un enlace simbólico)
// deja ese hueco sin usar. El cerrojo no pasa a los programas que la copia
// lance. Quien borre a mano el fichero de cerrojo de una copia en marcha
// deja su hueco a la siguiente que arranque.
//
// Si el fichero de cerrojo de un hueco no se puede crear ni abrir (un
// directorio de sólo lectura, por ejemplo), la copia usa sin cerrojo los
// nombres de ese hueco: los de siempre si es el 1, como si corriera sola; si
// el 1 es de otra copia, unos que no son los suyos.
//
// Usa las llamadas POSIX (open, flock): la biblioteca estándar no tiene
// cerrojos de ficheros.
#pragma once

#include <string>
#include <vector>

class copia_programa {
public:
    copia_programa() = default;
    ~copia_programa() { libera(); }
    copia_programa(const copia_programa&) = delete;
    copia_programa& operator=(const copia_programa&) = delete;

    // Reserva para esta copia el primer hueco libre de los ficheros de
    // 'programa' (el nombre sin extensión, "ZEFIRANT") en 'directorio'.
    // Suelta antes el hueco que tuviera.
    void reserva(const std::string& directorio, const std::string& programa);
    // Suelta el hueco: borra su fichero de cerrojo y lo cierra. Antes, si el
    // hueco es de esta copia y no es el 1, borra 'ficheros_del_hueco' (sus
    // rutas enteras): los de una segunda copia no se quedan al acabar; los de
    // los nombres de siempre, sí.
    void libera(const std::vector<std::string>& ficheros_del_hueco = {});

    // El hueco cuyos nombres usa esta copia (1 sin reservar).
    int hueco() const { return hueco_; }
    // ¿Tiene esta copia el cerrojo de su hueco?
    bool con_cerrojo() const { return fd_ >= 0; }
    // El nombre, sin directorio, del fichero de esta copia con la extensión
    // dada: "ZEFIRANT.TMP" en el hueco 1, "ZEFIRANT-2.TMP" en el 2.
    std::string nombre(const std::string& extension) const;

private:
    std::string programa_;
    std::string ruta_cerrojo_;
    int hueco_ = 1;
    int fd_ = -1;
};
