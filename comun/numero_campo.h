// Lectura del texto de un campo numérico.
//
// El texto entero ha de ser un número, en este orden y sin nada más:
// - blancos (espacios) delante y detrás, sólo si la forma los admite;
// - un "+" o un "-", sólo si la forma admite signo;
// - cifras; en los reales, con una marca decimal ("." o ",") como mucho,
//   delante, entre o detrás de ellas (",5", "7."), y al menos una cifra;
// - en los reales cuya forma admite exponente, si se quiere, "e" o "E", un
//   signo si se quiere y al menos una cifra ("1e1" y "1E+1" son 10). Sin
//   esa forma, una "e" hace el texto incorrecto, en todos los lectores.
// Nada de prefijos ("0x"), "inf" o "nan", separadores de millares,
// segundas marcas o signos repetidos: un texto que sólo empieza por un
// número no es un número. Un texto vacío (o de sólo blancos, si se
// admiten) no da valor: el campo no se dio.
//
// Qué se hace con el número depende del lector: lee_real_campo lo quiere
// como real de 32 bits finito y, si no es 0, normal (uno que desborda o que
// se quedaría en 0 o por debajo del menor normal, también tras un
// exponente, es 'incorrecto'), dentro del margen del campo;
// lee_decimal_campo da el doble sin juzgarlo; lee_entero_campo, un entero
// de 32 bits dentro del margen del campo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class lectura_campo {
    vacio,            // texto vacío (o sólo blancos, si se admiten): no se dio
    valido,           // el valor está en el destino
    incorrecto,       // no es un número que quepa en el campo
    fuera_de_margen,  // es un número, fuera del margen del campo
};

// Qué admite el texto además de las cifras y la marca decimal.
struct forma_numero {
    bool signo = false;      // un "+" o un "-" delante
    bool blancos = false;    // blancos delante y detrás
    bool exponente = false;  // en los reales (lee_real_campo y
                             // lee_decimal_campo), un exponente detrás: "e"
                             // o "E", un signo si se quiere y cifras ("1e1"
                             // son 10); los enteros no lo admiten nunca
};

// Real de 32 bits en [minimo, maximo]. El destino sólo cambia si el
// resultado es 'valido'; un "-0" da 0. "1e1" son 10 con exponente en la
// forma, y 'incorrecto' sin él, como en lee_decimal_campo.
lectura_campo lee_real_campo(std::string_view texto, const forma_numero& forma, double minimo, double maximo,
                             float& valor);

// Lo que lee_real_campo hace con el número ya convertido: pasado a real de
// 32 bits, ha de ser finito, 0 o normal y estar en [minimo, maximo]. Sirve
// para juzgar como un campo un valor que no viene de un texto (el de un
// fichero). El destino sólo cambia si el resultado es 'valido'; -0 da 0.
lectura_campo comprueba_real_campo(double numero, double minimo, double maximo, float& valor);

// El número del texto, sin juzgarlo como real de 32 bits: 'valido' con el
// valor en 'valor' (±HUGE_VAL si no cabe en un doble por grande, ±0 si no
// se distingue de 0: "1e-400" es 0), 'vacio' o 'incorrecto' si el texto no
// es un número. 'valor' sólo cambia si el resultado es 'valido'.
lectura_campo lee_decimal_campo(std::string_view texto, const forma_numero& forma, double& valor);

// Entero en [minimo, maximo] (que han de caber en 32 bits); sin marca
// decimal ni exponente. Un entero que no cabe en 32 bits, por muchas cifras
// que tenga, está 'fuera_de_margen'. El destino sólo cambia si el
// resultado es 'valido'.
lectura_campo lee_entero_campo(std::string_view texto, const forma_numero& forma, std::int64_t minimo,
                               std::int64_t maximo, std::int32_t& valor);

// El entero con que empieza el texto, como lo toma la conversión de enteros
// de C: blancos delante, un signo si se quiere y cifras; lo que sigue no
// cuenta ("30abc" da 30). Un número que no cabe en 32 bits se queda en el
// límite de su signo. Falso, con el destino sin tocar, si el texto no empieza
// así. En 'fin', si se da, la posición que sigue a la última cifra.
bool lee_entero_inicial(std::string_view texto, std::int32_t& valor, std::size_t* fin = nullptr);
