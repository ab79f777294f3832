// Escritura de un fichero entero sin perder nunca el que ya había.
//
// Lo nuevo se escribe en un fichero aparte del mismo directorio, se vuelca
// al disco y sólo entonces ocupa el nombre del fichero pedido. Si algo falla
// (disco lleno, límite de tamaño, error de E/S), el fichero aparte se borra y
// el que había queda como estaba, byte a byte. El nuevo toma los permisos del
// anterior y, donde quien escribe puede ponerlos, su dueño y su grupo (si no
// puede, no es un fallo: queda con los suyos).
//
// Un enlace simbólico se sigue, de enlace en enlace, hasta el fichero al que
// lleva, aunque éste aún no exista (se crea; el enlace sigue siendo enlace).
// Un bucle de enlaces o una cadena de más de 40 no se escribe.
//
// Un fichero con más de un nombre (enlaces duros) se escribe en el sitio:
// el fichero aparte, al ocupar un nombre, lo separaría de los otros, que se
// quedarían con los bytes anteriores. En el sitio, todos sus nombres leen lo
// nuevo. También se escribe en el sitio, si existe y se puede escribir, el
// fichero de otro en un directorio con el bit pegajoso, donde el fichero
// aparte no puede ocupar su nombre; así conserva su dueño y sus permisos.
//
// Escribir en el sitio no deja nunca los bytes anteriores sólo en memoria:
// antes de tocar el fichero se copian a un fichero propio del mismo
// directorio, con el nombre del fichero y "~" ("problema.dat~"), o, si ese
// nombre ya existe, el primero libre de "problema.dat.~1~" a
// "problema.dat.~99~" (un nombre que existe no se toca nunca: puede ser la
// copia que dejó un guardado interrumpido). De un nombre de más de 200 bytes
// la copia lleva los primeros 200, sin partir un carácter. La copia tiene los permisos del fichero
// (sin los del grupo si no puede tener su grupo) y, donde se pueden poner, su
// dueño y su grupo. Se vuelcan al disco la copia y el directorio, y sólo
// entonces se escribe lo nuevo; cuando lo nuevo está en el disco, la copia se
// borra. Si la escritura falla, los bytes anteriores se vuelven a escribir
// desde memoria y, ya en el disco, la copia se borra; si también falla esa
// vuelta atrás (el disco desaparece, por ejemplo), la copia se queda, porque
// es lo único que tiene entero lo anterior. Un guardado completo no deja
// nada junto al fichero; uno interrumpido (el proceso muerto, un corte de
// luz) deja en todos sus nombres lo anterior o lo nuevo, o bien la copia con
// lo anterior entero. Quien lo lea mientras se escribe puede ver una parte
// nueva y otra vieja.
//
// Si la copia no se puede hacer, no se escribe nada y el fichero queda como
// estaba: no_abierto si no se puede crear (un directorio sin permiso de
// escritura, los cien nombres ocupados), no_escrito si no se puede escribir
// o volcar (disco lleno, límite de tamaño). No se recurre al fichero aparte,
// que separaría sus nombres. Por eso un fichero que se puede escribir en un
// directorio sin permiso de escritura no se guarda (no_abierto).
//
// Un nombre que no es un fichero normal (un dispositivo como /dev/null, una
// tubería con nombre, un socket) no se puede sustituir: se abre sin esperar
// y se escribe en él directamente. Una tubería sin nadie que lea o que no
// admite ahora todo lo escrito es un fallo inmediato, nunca una espera, y
// una cuyo lector se va es un fallo, no el fin del programa (SIGPIPE).
//
// Usa las llamadas POSIX (mkstemp, fsync, rename): la biblioteca estándar no
// sabe volcar un fichero al disco.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

enum class resultado_escritura {
    bien,
    no_creado,   // no existía y no se pudo crear (directorio inexistente o sin permiso)
    no_abierto,  // existe, pero no se puede abrir para escribir (sin permiso, tubería
                 // sin lector, directorio, bucle de enlaces) o, si se escribe en el
                 // sitio, no se puede crear la copia de lo anterior: nada cambió
    no_escrito,  // se abrió, pero escribirlo o volcarlo (o la copia de lo anterior)
                 // falló: nada cambió
};

// Escribe 'ruta' con lo que 'escribe' pone en el flujo que recibe ("wb").
// 'escribe' devuelve falso si algo suyo falló.
resultado_escritura escribe_atomico(const std::string& ruta, const std::function<bool(std::FILE*)>& escribe);
