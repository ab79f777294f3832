#include "comun/numero_campo.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr forma_numero SIN_SIGNO{};
constexpr forma_numero CON_SIGNO{.signo = true, .blancos = true};

lectura_campo real(const std::string& t, float& v, const forma_numero& f = SIN_SIGNO, double minimo = -FLT_MAX,
                   double maximo = FLT_MAX)
{
    return lee_real_campo(t, f, minimo, maximo, v);
}

} // namespace

TEST(NumeroCampo, RealesConPuntoOComa)
{
    float v = 0;
    EXPECT_EQ(real("2,5", v), lectura_campo::valido);
    EXPECT_EQ(v, 2.5f);
    EXPECT_EQ(real("12.5", v), lectura_campo::valido);
    EXPECT_EQ(v, 12.5f);
    EXPECT_EQ(real(",5", v), lectura_campo::valido);
    EXPECT_EQ(v, 0.5f);
    EXPECT_EQ(real("7.", v), lectura_campo::valido);
    EXPECT_EQ(v, 7.0f);
    // Muchas cifras que dan un número corriente siguen siendo ese número.
    EXPECT_EQ(real("1." + std::string(5000, '0'), v), lectura_campo::valido);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(real("340282346638528859811704183484516925440", v), lectura_campo::valido);
    EXPECT_EQ(v, FLT_MAX);
    EXPECT_EQ(real(" -3,25 ", v, CON_SIGNO), lectura_campo::valido);
    EXPECT_EQ(v, -3.25f);
    EXPECT_EQ(real("+4", v, CON_SIGNO), lectura_campo::valido);
    EXPECT_EQ(v, 4.0f);
    // "-0" no es un número negativo (que contaría como no dado).
    EXPECT_EQ(real("-0", v, CON_SIGNO), lectura_campo::valido);
    EXPECT_FALSE(std::signbit(v));
}

// Signos y blancos en un campo que no los admite: se rechaza y el valor
// no cambia.
class TextoSinSigno : public ::testing::TestWithParam<const char*> {};

TEST_P(TextoSinSigno, SeRechazaSinTocarElValor)
{
    float v = 123;
    EXPECT_EQ(real(GetParam(), v), lectura_campo::incorrecto);
    EXPECT_EQ(v, 123.0f);
}

INSTANTIATE_TEST_SUITE_P(SignosYBlancos, TextoSinSigno, ::testing::Values("-5", "+5", " 5", "5 ", "1-2", "5 7", "."));

// Signos y blancos donde no caben en un campo que admite un signo delante y
// blancos alrededor.
class TextoConSigno : public ::testing::TestWithParam<const char*> {};

TEST_P(TextoConSigno, SeRechaza)
{
    float v = 123;
    EXPECT_EQ(real(GetParam(), v, CON_SIGNO), lectura_campo::incorrecto);
}

INSTANTIATE_TEST_SUITE_P(SignosYBlancos, TextoConSigno, ::testing::Values("--5", "+-5", "- 5", "1 000", "5 7", "1-2"));

TEST(NumeroCampo, LoQueNoCabeEnUnRealDe32BitsSeRechaza)
{
    float v = 123;
    // Desborda el real de 32 bits (o el doble), o se quedaría en 0 o por
    // debajo del menor normal.
    EXPECT_EQ(real(std::string(5000, '9'), v), lectura_campo::incorrecto);
    EXPECT_EQ(real("340282356779733661637539395458142568448", v), lectura_campo::incorrecto);
    EXPECT_EQ(real("0," + std::string(49, '0') + "1", v), lectura_campo::incorrecto);
    EXPECT_EQ(real("0," + std::string(39, '0') + "1", v), lectura_campo::incorrecto);
    EXPECT_EQ(real("0." + std::string(5000, '0') + "1", v), lectura_campo::incorrecto);
    EXPECT_EQ(v, 123.0f);
    // El 0 escrito con ceros de más sí es 0.
    EXPECT_EQ(real("0,000", v), lectura_campo::valido);
    EXPECT_EQ(v, 0.0f);
}

TEST(NumeroCampo, VacioYMargen)
{
    float v = 123;
    EXPECT_EQ(real("", v), lectura_campo::vacio);
    EXPECT_EQ(real("   ", v, CON_SIGNO), lectura_campo::vacio);
    EXPECT_EQ(real("   ", v), lectura_campo::incorrecto);
    EXPECT_EQ(v, 123.0f);
    EXPECT_EQ(real("1", v, SIN_SIGNO, 0, 1), lectura_campo::valido);
    EXPECT_EQ(real("1,0001", v, SIN_SIGNO, 0, 1), lectura_campo::fuera_de_margen);
    EXPECT_EQ(real("-1", v, CON_SIGNO, 0, 1), lectura_campo::fuera_de_margen);
    EXPECT_EQ(v, 1.0f);
}

// Con exponente en la forma: "e" o "E", con su signo o sin él.
TEST(NumeroCampo, DecimalConExponente)
{
    constexpr forma_numero forma{.signo = true, .blancos = true, .exponente = true};
    double d = 7;
    EXPECT_EQ(lee_decimal_campo("1e1", forma, d), lectura_campo::valido);
    EXPECT_EQ(d, 10.0);
    EXPECT_EQ(lee_decimal_campo("2,5E+1", forma, d), lectura_campo::valido);
    EXPECT_EQ(d, 25.0);
    // Demasiado pequeño para un doble: 0, y no el infinito de "1e400".
    EXPECT_EQ(lee_decimal_campo("1e-400", forma, d), lectura_campo::valido);
    EXPECT_EQ(d, 0.0);
}

// En un campo real, el exponente si la forma lo admite; lo que no cabe en
// un real de 32 bits, por grande o por pequeño, sigue sin valer.
TEST(NumeroCampo, RealConExponente)
{
    constexpr forma_numero forma{.exponente = true};
    float v = 123;
    EXPECT_EQ(real("1e1", v, forma), lectura_campo::valido);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(real("2,5E-1", v, forma), lectura_campo::valido);
    EXPECT_EQ(v, 0.25f);
    EXPECT_EQ(real("1e39", v, forma), lectura_campo::incorrecto);
    EXPECT_EQ(real("1e-400", v, forma), lectura_campo::incorrecto);
    EXPECT_EQ(real("1e1", v), lectura_campo::incorrecto);
    EXPECT_EQ(v, 0.25f);
}

TEST(NumeroCampo, Enteros)
{
    std::int32_t v = 7;
    EXPECT_EQ(lee_entero_campo("0012", SIN_SIGNO, 0, 32767, v), lectura_campo::valido);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(lee_entero_campo(" 12 ", forma_numero{.blancos = true}, 0, 32767, v), lectura_campo::valido);
    EXPECT_EQ(lee_entero_campo("", SIN_SIGNO, 0, 32767, v), lectura_campo::vacio);
    EXPECT_EQ(lee_entero_campo("32768", SIN_SIGNO, 0, 32767, v), lectura_campo::fuera_de_margen);
    EXPECT_EQ(lee_entero_campo("272", SIN_SIGNO, 273, INT32_MAX, v), lectura_campo::fuera_de_margen);
    EXPECT_EQ(lee_entero_campo(std::string(5000, '9'), SIN_SIGNO, 0, INT32_MAX, v), lectura_campo::fuera_de_margen);
    EXPECT_EQ(lee_entero_campo("2147483648", SIN_SIGNO, 0, INT32_MAX, v), lectura_campo::fuera_de_margen);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(lee_entero_campo(std::string(5000, '0') + "5", SIN_SIGNO, 0, 10, v), lectura_campo::valido);
    EXPECT_EQ(v, 5);
}

// Lo que no es un entero sin signo ni blancos: se rechaza y el valor no
// cambia.
class TextoQueNoEsEntero : public ::testing::TestWithParam<const char*> {};

TEST_P(TextoQueNoEsEntero, SeRechazaSinTocarElValor)
{
    std::int32_t v = 12;
    EXPECT_EQ(lee_entero_campo(GetParam(), SIN_SIGNO, 0, 32767, v), lectura_campo::incorrecto);
    EXPECT_EQ(v, 12);
}

INSTANTIATE_TEST_SUITE_P(Enteros, TextoQueNoEsEntero,
                         ::testing::Values("1.5", "1,5", "-3", "1 2", "0x10", "inf", "12a", " 12"));

// El entero del principio del texto, como lo toma la conversión de C: lo
// que sigue a las cifras no cuenta, y un número que no cabe en 32 bits se
// queda en el límite de su signo, por muchas cifras que tenga.
TEST(NumeroCampo, EnteroDelPrincipio)
{
    struct caso {
        std::string texto;
        std::int32_t valor;
        std::size_t fin;
    };
    const caso casos[] = {{"30abc", 30, 2},
                          {" \t+3 ", 3, 4},
                          {"-12,5", -12, 3},
                          {"2147483648", INT32_MAX, 10},
                          {"-2147483648", INT32_MIN, 11},
                          {std::string(5000, '9'), INT32_MAX, 5000},
                          {"-" + std::string(5000, '9') + "x", INT32_MIN, 5001}};
    for (const caso& c : casos) {
        std::int32_t v = 0;
        std::size_t fin = 0;
        EXPECT_TRUE(lee_entero_inicial(c.texto, v, &fin)) << c.texto.substr(0, 12);
        EXPECT_EQ(v, c.valor) << c.texto.substr(0, 12);
        EXPECT_EQ(fin, c.fin) << c.texto.substr(0, 12);
    }
    for (const char* t : {"", "abc", "+", "- 3", "x30"}) {
        std::int32_t v = 7;
        EXPECT_FALSE(lee_entero_inicial(t, v)) << t;
        EXPECT_EQ(v, 7) << t;
    }
}
