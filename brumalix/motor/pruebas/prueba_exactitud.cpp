// Exactitud del motor de vapor frente a IAPWS-IF97: barridos enteros junto a
// la saturación y en una fase (el oráculo es el módulo iapws de Python), y
// los casos que daban valores imposibles como buenos. El programa
// barrido_agua imprime los mismos errores por bandas de presión.
#include "brumalix/motor/pruebas/barridos.h"
#include "brumalix/motor/pruebas/entorno_agua.h"

#include "brumalix/motor/calcula.h"
#include "brumalix/motor/estados.h"
#include "brumalix/motor/rejilla_agua.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

class Exactitud : public EntornoAgua {
protected:
    Exactitud() { estado_calculado = 3; }
    void SetUp() override
    {
        EntornoAgua::SetUp();
        // La traza de decenas de miles de estados no se guarda.
        pon_lista_traza(&traza_descartada());
    }
};

std::string donde(const barridos::punto& q)
{
    return formatea("código %d, p=%.7g bar, t=%.6g °C: h %.6g (IF97 %.6g), s %.6g (%.6g), v %.6g (%.6g), "
                    "t %.6g, p %.6g",
                    q.codigo, q.p, q.t, q.rh, q.ref.h, q.rs, q.ref.s, q.rv, q.ref.v, q.rt, q.rp);
}

// Una pareja de datos de las búsquedas, con lo que se le admite en t (K) y
// en p (relativo) frente al estado de partida (0, sin comprobar).
struct busqueda {
    int codigo;
    double tolerancia_t, tolerancia_p;
};

void PrintTo(const busqueda& b, std::ostream* o) { *o << nombre_de_pareja(b.codigo); }

class UnaFasePorDebajoDe100Bar : public Exactitud, public ::testing::WithParamInterface<busqueda> {};

// Las seis parejas de una fase.
const int parejas[] = {COD_TP, COD_PH, COD_PS, COD_TS, COD_TV, COD_PV};

class JuntoAlPuntoCritico : public Exactitud, public ::testing::WithParamInterface<int> {};
class De190A200BarPorLaIsoterma : public Exactitud, public ::testing::WithParamInterface<int> {};
class De200A205BarJuntoALaSaturacion : public Exactitud, public ::testing::WithParamInterface<int> {
protected:
    // La malla de 0,1 bar × 0,1 K de 202,5 a 205 bar, de 2 a 9 K sobre la
    // saturación: se pide al oráculo una vez.
    static const std::vector<barridos::punto>& malla_fina()
    {
        static const std::vector<barridos::punto> fina = barridos::malla_sobre_la_saturacion(202.5, 205, 2, 9, 0.1, 0);
        return fina;
    }
};

// Vapor por debajo de la presión de saturación de 10 °C, con sus valores de
// IF97.
struct vapor_frio {
    float t, p;
    double h, s, v;
};

void PrintTo(const vapor_frio& k, std::ostream* o) { *o << "t=" << k.t << " p=" << k.p; }

class VaporPorDebajoDeLaSaturacionDe10Grados : public Exactitud, public ::testing::WithParamInterface<vapor_frio> {};

// Un estado junto al punto crítico que la rejilla no sigue, y el principio
// de la línea de traza que dice por qué se rechaza.
struct rechazo_critico {
    const char* nombre;
    int codigo;
    float a, b;
    const char* linea;
};

void PrintTo(const rechazo_critico& r, std::ostream* o)
{
    *o << nombre_de_pareja(r.codigo) << " " << r.a << " " << r.b;
}

class LoQueLaRejillaNoSigue : public Exactitud, public ::testing::WithParamInterface<rechazo_critico> {};

// Un estado bueno junto al punto crítico que la comprobación acepta por
// poco, con sus valores de IF97.
struct aceptado_justo {
    const char* nombre;
    int codigo;
    float a, b;
    double t, h, s, v;
};

void PrintTo(const aceptado_justo& r, std::ostream* o) { *o << nombre_de_pareja(r.codigo) << " " << r.a << " " << r.b; }

class LoBuenoJuntoAlLimiteDeLaComprobacion : public Exactitud, public ::testing::WithParamInterface<aceptado_justo> {};

}  // namespace

// A pocos kelvin de la saturación, con la presión a una fracción pequeña de
// la de saturación de una temperatura de la rejilla, cada estado que se da
// por bueno está cerca de IF97. Sólo junto al punto crítico (370 °C, 210
// bar) la rejilla no llega y el estado se rechaza.
TEST_F(Exactitud, JuntoALaSaturacionNingunEstadoImposible)
{
    auto puntos = barridos::junto_a_saturacion();
    if (puntos.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    ASSERT_EQ(puntos.size(), 37u * 11u * 12u);
    barridos::calcula_puntos(puntos);
    int malos = 0, rechazos = 0;
    for (const auto& q : puntos) {
        if (q.resultado != CALCULA_BIEN) {
            ++rechazos;
            EXPECT_GT(q.p, 205) << donde(q);
            continue;
        }
        const auto e = barridos::errores_de(q, 0, 0);
        if (e.h > 0.01 || e.s > 0.01 || e.v > 0.02) {
            if (++malos <= 10) ADD_FAILURE() << donde(q);
        }
    }
    EXPECT_EQ(malos, 0);
    EXPECT_LE(rechazos, 11 * 12);
}

// Una fase por debajo de 100 bar, a 2 K o más de la saturación, por cada
// pareja: v a 0,2 %, h a 0,1 % (suelo 10 kJ/kg), s a 0,1 % (suelo 0,1
// kJ/kg K); las búsquedas inversas dan la t o la p del estado de partida.
TEST_P(UnaFasePorDebajoDe100Bar, YBusquedasInversas)
{
    const busqueda c = GetParam();
    auto puntos = barridos::una_fase(c.codigo, 0.02, 100, 1, 790, 30, 60, 4);
    if (puntos.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    barridos::calcula_puntos(puntos);
    int malos = 0;
    for (const auto& q : puntos) {
        // En la isoterma, la presión más baja de la rejilla es el último
        // punto de la línea, que nunca encierra el valor buscado.
        if ((c.codigo == COD_TS || c.codigo == COD_TV) && q.p < 0.0201) continue;
        const auto e = barridos::errores_de(q, 10, 0.1);
        const bool bien = q.resultado == CALCULA_BIEN && e.h <= 1e-3 && e.s <= 1e-3 && e.v <= 2e-3 &&
                          (c.tolerancia_t == 0 || e.t <= c.tolerancia_t) &&
                          (c.tolerancia_p == 0 || std::fabs(q.rp - q.p) <= c.tolerancia_p * q.p);
        if (!bien && ++malos <= 10) ADD_FAILURE() << "resultado " << q.resultado << ", " << donde(q);
    }
    EXPECT_EQ(malos, 0);
}

INSTANTIATE_TEST_SUITE_P(Parejas, UnaFasePorDebajoDe100Bar,
                         ::testing::Values(busqueda{COD_TP, 0, 0}, busqueda{COD_PH, 0.05, 0}, busqueda{COD_PS, 0.05, 0},
                                           busqueda{COD_PV, 0.05, 0}, busqueda{COD_TS, 0, 1e-3},
                                           busqueda{COD_TV, 0, 1e-3}),
                         [](const ::testing::TestParamInfo<busqueda>& i) { return nombre_de_pareja(i.param.codigo); });

// Por encima de 100 bar la rejilla de 10 °C da menos, pero nada peor que
// lo que da hoy: el peor error de cada banda queda acotado. Hasta 200 bar,
// incluidos (todas las columnas de la rejilla), no se rechaza nada.
TEST_F(Exactitud, UnaFasePorEncimaDe100BarAcotada)
{
    auto puntos = barridos::una_fase(COD_TP, 100, 221.2, 1, 790, 20, 80);
    if (puntos.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    barridos::calcula_puntos(puntos);
    for (const auto& q : puntos) {
        if (q.resultado != CALCULA_BIEN) {
            // Hasta 200 bar no se rechaza nada.
            EXPECT_GT(q.p, 200) << donde(q);
            continue;
        }
        const auto e = barridos::errores_de(q, 10, 0.1);
        const bool alta = q.p > 200;
        EXPECT_LE(e.h, alta ? 5e-3 : 4e-3) << donde(q);
        EXPECT_LE(e.s, alta ? 4e-3 : 3e-3) << donde(q);
        EXPECT_LE(e.v, alta ? 1.5e-2 : 1.2e-2) << donde(q);
    }
}

// Los casos que daban por buenos valores imposibles: agua a 1,01418 bar
// (la presión de saturación de la columna de 100 °C) a 97 y 93 °C, y el
// mismo estado alcanzado con una referencia de presión. Valores de IF97.
TEST_F(Exactitud, LiquidoJuntoALaPresionDeSaturacionDeUnaFila)
{
    const salida_calcula a = calcula_pareja(COD_TP, 97, 1.01418f);
    ASSERT_EQ(a.r, CALCULA_BIEN);
    EXPECT_EQ(a.fase, FASE_SALIDA_LIQUIDO);
    EXPECT_NEAR(a.h, 406.455, 0.5);
    EXPECT_NEAR(a.s, 1.27299, 0.002);
    EXPECT_NEAR(a.v, 1.0411, 0.002);
    const salida_calcula b = calcula_pareja(COD_TP, 93, 1.01418f);
    ASSERT_EQ(b.r, CALCULA_BIEN);
    EXPECT_NEAR(b.h, 389.613, 0.5);

    // Estado 1: líquido saturado a 100 °C; estado 2: su presión y 95 °C.
    dato(1).t = 100;
    dato(1).x = 0;
    dato(2).ref_p = 1;
    dato(2).t = 95;
    ASSERT_EQ(calcula_estados(nullptr), -1);
    EXPECT_NEAR(calculado(2).h, 398.031, 0.5);
    EXPECT_NEAR(calculado(2).s, 1.25017, 0.002);
    EXPECT_NEAR(calculado(2).v, 1.03961, 0.002);

    // Líquido a 1 °C a la presión de saturación de 10 °C: con sólo las
    // filas de 0 y 10 °C la recta se apartaba un 2 % en s.
    const salida_calcula c = calcula_pareja(COD_TP, 1, 0.0122818f);
    ASSERT_EQ(c.r, CALCULA_BIEN);
    EXPECT_NEAR(c.h, 4.1772, 0.02);
    EXPECT_NEAR(c.s, 0.015260, 0.00008);
    EXPECT_TRUE(mensajes.errores.empty());
}

// Vapor a baja presión: v ∝ 1/p y s ∝ −R·ln p no caben en una parábola en p
// por las columnas de 0,02, 0,04 y 0,06 bar. Valores de IF97.
TEST_F(Exactitud, VaporABajaPresion)
{
    const salida_calcula a = calcula_pareja(COD_TP, 207, 0.028f);
    ASSERT_EQ(a.r, CALCULA_BIEN);
    EXPECT_NEAR(a.v, 79132.85, 79132.85 * 0.002);
    EXPECT_NEAR(a.s, 9.521397, 0.005);
    const salida_calcula b = calcula_pareja(COD_PS, 0.027f, 11.206931f);
    ASSERT_EQ(b.r, CALCULA_BIEN);
    EXPECT_NEAR(b.t, 787, 0.05);
    EXPECT_NEAR(b.v, 181216.38, 181216.38 * 0.002);
    // Y la isoterma da la presión de la que salió el estado.
    const salida_calcula c = calcula_pareja(COD_TS, 787, b.s);
    ASSERT_EQ(c.r, CALCULA_BIEN);
    EXPECT_NEAR(c.p, 0.027, 0.027 * 1e-3);
    const salida_calcula d = calcula_pareja(COD_TV, 207, a.v);
    ASSERT_EQ(d.r, CALCULA_BIEN);
    EXPECT_NEAR(d.p, 0.028, 0.028 * 1e-3);

}

// Por debajo de la presión de saturación de 10 °C (0,0123 bar) la fila de
// 10 °C es vapor aunque las tres columnas de la rejilla a 10 °C sean
// líquido: la fase de cada fila la da la saturación de la isobara.
TEST_P(VaporPorDebajoDeLaSaturacionDe10Grados, EsVapor)
{
    const vapor_frio& k = GetParam();
    const salida_calcula e = calcula_pareja(COD_TP, k.t, k.p);
    ASSERT_EQ(e.r, CALCULA_BIEN);
    EXPECT_EQ(e.fase, FASE_SALIDA_VAPOR);
    EXPECT_NEAR(e.h, k.h, 0.5);
    EXPECT_NEAR(e.s, k.s, 0.002);
    EXPECT_NEAR(e.v, k.v, k.v * 0.002);
}

INSTANTIATE_TEST_SUITE_P(Casos, VaporPorDebajoDeLaSaturacionDe10Grados,
                         ::testing::Values(vapor_frio{15, 0.01f, 2528.8074, 9.028167, 132906.9},
                                           vapor_frio{12, 0.009f, 2523.2348, 9.057324, 146139.96},
                                           vapor_frio{8, 0.01f, 2515.6309, 8.981874, 129661.64}),
                         [](const ::testing::TestParamInfo<vapor_frio>& i) {
                             return "T" + nombre_de_numero(i.param.t) + "P" + nombre_de_numero(i.param.p);
                         });

// Lo que la rejilla no puede dar no sale como resultado: junto al punto
// crítico, un valor que no es un número en la tabla, o una parábola
// desbocada por dos abscisas casi iguales.
TEST_F(Exactitud, LoImposibleNoSeDaPorBueno)
{
    const salida_calcula a = calcula_pareja(COD_TP, 373, 210.43f);
    EXPECT_EQ(a.r, CALCULA_FUERA_MARGEN);
    ASSERT_EQ(mensajes.errores.size(), 1u);
    EXPECT_EQ(mensajes.errores[0], "Estado 3: Datos fuera de margen");
    // 20 °C más lejos de la saturación sí se calcula.
    EXPECT_EQ(calcula_pareja(COD_TP, 390, 210.43f).r, CALCULA_BIEN);

    // Un punto de la rejilla dañado junto al estado pedido.
    datos_f2[indice_f2(30, 95, 0)] = std::numeric_limits<float>::quiet_NaN();  // 300 °C, 10 bar
    mensajes.errores.clear();
    EXPECT_EQ(calcula_pareja(COD_TP, 303, 10).r, CALCULA_FUERA_MARGEN);
    EXPECT_EQ(mensajes.errores.size(), 1u);

    // Una línea con dos abscisas casi iguales de valores incompatibles: la
    // parábola por ellas se dispara y el resultado no se acepta.
    float eje[NUM_TEMPERATURAS], h[NUM_TEMPERATURAS];
    for (int i = 0; i < NUM_TEMPERATURAS; ++i) {
        eje[i] = 10.0f * float(i);
        h[i] = 2600.0f + 2 * eje[i];
    }
    eje[50] = 490.001f;
    h[50] = 3600.0f;
    fase_actual = FASE_VAPOR;
    float r = -1;
    EXPECT_EQ(busca_array(eje, h, MODO_ISOBARA, 0.5f, 500, LEE_H, r), BUSCA_INVEROSIMIL);
    EXPECT_EQ(r, -1);
    // Sin la abscisa doble, el mismo punto se lee.
    eje[50] = 500;
    h[50] = 3600;
    EXPECT_EQ(busca_array(eje, h, MODO_ISOBARA, 0.5f, 505, LEE_H, r), BUSCA_BIEN);
}

// Junto al punto crítico (de 200 a 240 bar, de 355 a 420 °C, y más fino de
// 218 a 221 bar) ningún éxito se aparta de IF97 más de lo admitido, por
// cada pareja.
TEST_P(JuntoAlPuntoCritico, NingunExitoErroneo)
{
    auto puntos = barridos::junto_al_punto_critico(GetParam());
    if (puntos.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    ASSERT_EQ(puntos.size(), 41u * 66u + 97u);
    barridos::calcula_puntos(puntos);
    int malos = 0, sin_estado = 0, exitos = 0;
    for (const auto& q : puntos) {
        exitos += q.resultado == CALCULA_BIEN;
        if (barridos::exito_erroneo(q) && ++malos <= 10) ADD_FAILURE() << donde(q);
        // Hasta la presión crítica de IF97 la isobara y la isoterma de la
        // rejilla llegan a todos los estados del barrido: ninguno sale como
        // "sin estado".
        if (q.resultado == CALCULA_SIN_ESTADO && q.p < 220.64 && ++sin_estado <= 10)
            ADD_FAILURE() << "98: " << donde(q);
    }
    EXPECT_EQ(malos, 0);
    EXPECT_EQ(sin_estado, 0);
    // Y se aceptan los buenos que se aceptaban: un factor de la comprobación
    // más alto de lo necesario rechazaría estados buenos.
    const std::map<int, int> exitos_minimos = {{COD_TP, 1750}, {COD_PH, 960}, {COD_PS, 959},
                                               {COD_TS, 1427}, {COD_TV, 1427}, {COD_PV, 846}};
    EXPECT_GE(exitos, exitos_minimos.at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Parejas, JuntoAlPuntoCritico, ::testing::ValuesIn(parejas), nombre_de_codigo);

// Vapor húmedo de 200 a 221,2 bar, en una malla de 0,1 bar × 0,05 de
// título y en 300 estados al azar: ningún éxito se aparta de IF97 más de
// lo admitido (ni el título más de 0,01), no hay vapor húmedo por encima de
// 220,64 bar, y no se rechaza ninguno de título 0,01 a 0,99 hasta 219,4
// bar (hasta 220,4 con p y x; con t y x, hasta 373,68 °C).
TEST_F(Exactitud, HumedoJuntoAlPuntoCriticoNingunExitoErroneo)
{
    for (int codigo : {COD_PX, COD_PH_HUMEDO, COD_PS_HUMEDO, COD_PV_HUMEDO, COD_TX, COD_PH, COD_PS, COD_PV}) {
        SCOPED_TRACE(nombre_de_pareja(codigo));
        auto puntos = barridos::humedos_junto_al_punto_critico(codigo);
        if (puntos.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
        // Sin vapor húmedo de IF97 sólo se puede dar (p, x).
        if (codigo != COD_PX)
            puntos.erase(std::remove_if(puntos.begin(), puntos.end(), [](const auto& q) { return !q.ref.bien; }),
                         puntos.end());
        barridos::calcula_puntos(puntos);
        int malos = 0, rechazos = 0;
        for (const auto& q : puntos) {
            if (barridos::humedo_erroneo(q) && ++malos <= 10) ADD_FAILURE() << donde(q) << ", x " << q.rx;
            // En x = 0 y x = 1 un redondeo puede dejar el dato fuera de la
            // campana (una fase, o un título fuera de 0..1).
            const bool dentro = q.x >= 0.01 && q.x <= 0.99;
            const bool en_margen = codigo == COD_TX ? q.t <= 373.68 : q.p <= (codigo == COD_PX ? 220.4 : 219.4);
            if (q.resultado != CALCULA_BIEN && dentro && en_margen && ++rechazos <= 10)
                ADD_FAILURE() << "rechazado: " << donde(q);
        }
        EXPECT_EQ(malos, 0);
        EXPECT_EQ(rechazos, 0);
    }
}

// (t, s) y (t, v) de estados de 190 a 200 bar a menos de 15 K de la
// saturación: la isoterma puede dar hasta 1,9 bar de más, por encima de 200
// bar, y el estado se calcula como los de debajo, sin rechazarlo. Los de la
// malla y los que se rechazaban (IF97 de 199,5 a 199,7 bar, hallados de
// 200,04 a 200,75 bar).
TEST_P(De190A200BarPorLaIsoterma, NingunoSeRechaza)
{
    const int codigo = GetParam();
    auto puntos = barridos::malla_sobre_la_saturacion(190, 200, 0.3, 15, 0.25, codigo);
    if (puntos.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    barridos::calcula_puntos(puntos);
    int rechazos = 0;
    for (const auto& q : puntos)
        if (q.resultado != CALCULA_BIEN && q.p < 200 && ++rechazos <= 10) ADD_FAILURE() << donde(q);
    EXPECT_EQ(rechazos, 0);
    for (const auto& [t, dato] : codigo == COD_TS ? std::vector<std::pair<float, float>>{{371.316417f, 5.1532704f},
                                                                                          {372.423694f, 5.17650345f}}
                                                  : std::vector<std::pair<float, float>>{{372.423694f, 7.35484247f}}) {
        const salida_calcula a = calcula_pareja(codigo, t, dato);
        EXPECT_EQ(a.r, CALCULA_BIEN) << t << " " << dato;
        EXPECT_NEAR(a.p, 199.6, 1.3) << t << " " << dato;
    }
}

INSTANTIATE_TEST_SUITE_P(Parejas, De190A200BarPorLaIsoterma, ::testing::Values(COD_TS, COD_TV), nombre_de_codigo);

// (t, s) y (t, v) de 170 a 200 bar junto a la saturación: ningún éxito
// erróneo. En una malla de 0,1 bar × 0,1 K de 180 a 190 bar, de 0,3 a 10 K
// sobre la saturación, (t, s) daba 342 estados de 184 a 185 bar con v hasta
// un 2,5 % fuera; ahora se rechazan, y nada fuera de esa banda. De 2000 al
// azar de 170 a 200 bar, hasta 15 K, se rechaza menos del 5 %. (t, v) no se
// rechaza nunca.
TEST_F(Exactitud, TSYTVDe170A200BarJuntoALaSaturacionNingunExitoErroneo)
{
    // Los estados y sus valores de IF97, consultados una vez para las dos
    // parejas.
    const auto estados_malla = barridos::malla_sobre_la_saturacion(180, 190, 0.3, 10, 0.1, 0);
    const auto estados_azar = barridos::al_azar_sobre_la_saturacion(170, 200, 0.3, 15, 2000, 0);
    if (estados_malla.empty() || estados_azar.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    for (int codigo : {COD_TS, COD_TV}) {
        SCOPED_TRACE(nombre_de_pareja(codigo));
        auto malla = estados_malla, azar = estados_azar;
        for (auto* puntos : {&malla, &azar})
            for (auto& q : *puntos) q.codigo = codigo;
        barridos::calcula_puntos(malla);
        barridos::calcula_puntos(azar);
        int malos = 0, rechazos_azar = 0, rechazos_fuera = 0;
        for (const auto* puntos : {&malla, &azar})
            for (const auto& q : *puntos) {
                if (barridos::exito_erroneo(q) && ++malos <= 10) ADD_FAILURE() << donde(q);
                if (q.resultado == CALCULA_BIEN) continue;
                rechazos_azar += puntos == &azar;
                const bool en_la_banda = q.p > 183 && q.p < 186 && codigo == COD_TS;
                if (!en_la_banda && ++rechazos_fuera <= 10) ADD_FAILURE() << "rechazado: " << donde(q);
            }
        EXPECT_EQ(malos, 0);
        EXPECT_EQ(rechazos_fuera, 0);
        EXPECT_LE(rechazos_azar, 100);
    }
}

// (t, s) y (t, v) de 218 a 224 bar y de 372,5 a 377 °C (malla de 0,05 bar ×
// 0,05 K): ningún éxito erróneo. La isoterma ponía estados de 221 a 222 bar
// a 219,5 bar y, por el error estimado de su búsqueda, se calculaban como
// los de hasta 200 bar, sin comprobarlos (v hasta un 6,8 % fuera).
TEST_F(Exactitud, TSYTVDe218A224BarNingunExitoErroneo)
{
    const auto estados = barridos::malla_pt(218, 224, 0.05, 372.5, 377, 0.05, 0);
    if (estados.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    ASSERT_EQ(estados.size(), 121u * 91u);
    for (int codigo : {COD_TS, COD_TV}) {
        SCOPED_TRACE(nombre_de_pareja(codigo));
        auto puntos = estados;
        for (auto& q : puntos) q.codigo = codigo;
        barridos::calcula_puntos(puntos);
        int malos = 0;
        for (const auto& q : puntos)
            if (barridos::exito_erroneo(q) && ++malos <= 10) ADD_FAILURE() << donde(q);
        EXPECT_EQ(malos, 0);
    }
}

// De los estados a menos de 15 K de la saturación de 205 a 221,2 bar, por
// todas las parejas salvo (p, v), se aceptan 282 de 3015, más que los 55
// que pasaban con la ventana fija de 205 bar y 15 K (34 de ellos
// erróneos).
TEST_F(Exactitud, JuntoAlPuntoCriticoSeAceptanMasQueConLaVentanaFija)
{
    int zona = 0, zona_aceptados = 0;
    for (int codigo : parejas) {
        if (codigo == COD_PV) continue;
        SCOPED_TRACE(formatea("código %d", codigo));
        auto puntos = barridos::junto_al_punto_critico(codigo);
        if (puntos.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
        barridos::calcula_puntos(puntos);
        for (const auto& q : puntos)
            if (barridos::a_15_k_de_la_saturacion(q)) {
                ++zona;
                zona_aceptados += q.resultado == CALCULA_BIEN;
            }
    }
    EXPECT_EQ(zona, 5 * 603);
    EXPECT_GE(zona_aceptados, 282);
}

// De 200 a 205 bar la isobara usa las columnas de 190, 200 y 210 bar, y
// junto a la saturación se aceptan los estados buenos que la estimación de
// su error distingue de los erróneos: de la malla de 1 bar × 1 K (200 a 204
// bar, 355 a 420 °C) se aceptan 306 de 330 por (t, p), 303 por (p, h) y
// (p, s), y de 243 a 255 por las parejas que sólo dan vapor. Donde sin comprobación v sale
// hasta un 2,3 % fuera (de 202,5 a 205 bar, de 2 a 9 K por encima de la
// saturación), una malla de 0,1 bar × 0,1 K no da ninguno erróneo por
// bueno, por ninguna pareja, y acepta de 106 a 210 buenos por pareja (no se
// aceptaba ninguno).
TEST_P(De200A205BarJuntoALaSaturacion, LosBuenosSeAceptanYLosErroneosNo)
{
    const auto& fina = malla_fina();
    if (fina.empty()) GTEST_SKIP() << "sin python3 con el módulo iapws";
    ASSERT_EQ(fina.size(), 1750u);
    const int codigo = GetParam();
    auto puntos = barridos::junto_al_punto_critico(codigo);
    puntos.erase(std::remove_if(puntos.begin(), puntos.end(), [](const auto& q) { return q.p >= 205; }),
                 puntos.end());
    ASSERT_EQ(puntos.size(), 5u * 66u);
    barridos::calcula_puntos(puntos);
    const auto aceptados =
        std::count_if(puntos.begin(), puntos.end(), [](const auto& q) { return q.resultado == CALCULA_BIEN; });
    const std::map<int, int> aceptados_minimos = {{COD_TP, 306}, {COD_PH, 303}, {COD_PS, 303},
                                                  {COD_TS, 255}, {COD_TV, 253}, {COD_PV, 243}};
    EXPECT_GE(aceptados, aceptados_minimos.at(codigo));

    auto malla = fina;
    for (auto& q : malla) q.codigo = codigo;
    barridos::calcula_puntos(malla);
    int malos = 0, buenos = 0;
    for (const auto& q : malla) {
        if (barridos::exito_erroneo(q) && ++malos <= 10) ADD_FAILURE() << donde(q);
        buenos += q.resultado == CALCULA_BIEN && !barridos::exito_erroneo(q);
    }
    EXPECT_EQ(malos, 0);
    const std::map<int, int> buenos_minimos = {{COD_TP, 193}, {COD_PH, 106}, {COD_PS, 107},
                                               {COD_TS, 210}, {COD_TV, 198}, {COD_PV, 118}};
    EXPECT_GE(buenos, buenos_minimos.at(codigo));
}

INSTANTIATE_TEST_SUITE_P(Parejas, De200A205BarJuntoALaSaturacion, ::testing::ValuesIn(parejas), nombre_de_codigo);

// Cada punto de la rejilla de 200 a 240 bar, dado por (t, p), sale con los
// valores de la tabla, bit a bit: también junto a la saturación (370 °C a
// 210 bar, donde la isobara no pasa por el punto), a 800 °C y por encima
// de la tabla de saturación. Un ciclo con la turbina a 220 bar y 380 °C se
// calcula.
TEST_F(Exactitud, PuntosDeLaRejillaDe200A240BarConLosValoresDeLaTabla)
{
    for (int j = 0; j < NUM_PRESIONES; ++j) {
        if (eje_presiones[j] < 200) continue;
        for (int i = 0; i < NUM_TEMPERATURAS; ++i) {
            const salida_calcula a = calcula_pareja(COD_TP, eje_temperaturas[i], eje_presiones[j]);
            ASSERT_EQ(a.r, CALCULA_BIEN) << eje_presiones[j] << " bar, " << eje_temperaturas[i] << " °C";
            EXPECT_EQ(a.h, valor_f2(i, j, 0)) << eje_presiones[j] << " bar, " << eje_temperaturas[i] << " °C";
            EXPECT_EQ(a.s, valor_f2(i, j, 1)) << eje_presiones[j] << " bar, " << eje_temperaturas[i] << " °C";
            EXPECT_EQ(a.v, valor_f2(i, j, 2)) << eje_presiones[j] << " bar, " << eje_temperaturas[i] << " °C";
            EXPECT_EQ(a.fase, eje_temperaturas[i] < t_limite_vapor[j] ? FASE_SALIDA_LIQUIDO : FASE_SALIDA_VAPOR);
        }
    }
    EXPECT_TRUE(mensajes.errores.empty());

    // Turbina de 220 bar y 380 °C a 0,1 bar con la entropía de la entrada
    // (IF97: x 0,58755, h 1597,27).
    pon_lista_traza(&traza);
    dato(1).p = 220;
    dato(1).t = 380;
    dato(2).p = 0.1f;
    dato(2).ref_s = 1;
    ASSERT_EQ(calcula_estados(nullptr), -1);
    EXPECT_EQ(calculado(1).h, valor_f2(38, 192, 0));
    EXPECT_NEAR(calculado(2).x, 0.58755, 0.0005);
    EXPECT_NEAR(calculado(2).h, 1597.27, 0.5);
    EXPECT_NE(std::find(traza.todas().begin(), traza.todas().end(),
                        formatea("calc_tp: PUNTO DE LA REJILLA: H=%g S=%g V=%g", valor_f2(38, 192, 0),
                                 valor_f2(38, 192, 1), valor_f2(38, 192, 2))),
              traza.todas().end());
}

// Por encima de 200 bar el agua fría se da por buena: su h y su s, que
// valen 0 en el punto triple, se comprueban con un error absoluto (1 % de
// 10 kJ/kg y de 0,1 kJ/kg K), no con uno relativo a un valor casi nulo.
// Valores de IF97.
TEST_F(Exactitud, AguaFriaPorEncimaDe200Bar)
{
    const salida_calcula a = calcula_pareja(COD_TP, 3, 215);
    ASSERT_EQ(a.r, CALCULA_BIEN);
    EXPECT_NEAR(a.h, 33.8832, 0.01);
    EXPECT_NEAR(a.s, 0.0454922, 0.0001);
    EXPECT_NEAR(a.v, 0.989732, 0.0001);
    EXPECT_EQ(calcula_pareja(COD_PS, 215, a.s).r, CALCULA_BIEN);
}

// Lo que la rejilla no sigue junto al punto crítico se rechaza con "Datos
// fuera de margen" y una línea de traza que dice por qué; antes salían como
// buenos (valores de IF97 entre paréntesis).
TEST_P(LoQueLaRejillaNoSigue, SeRechazaJuntoAlPuntoCritico)
{
    const rechazo_critico& r = GetParam();
    pon_lista_traza(&traza);
    traza.borra();
    mensajes.errores.clear();
    EXPECT_EQ(calcula_pareja(r.codigo, r.a, r.b).r, CALCULA_FUERA_MARGEN);
    ASSERT_EQ(mensajes.errores.size(), 1u);
    EXPECT_EQ(mensajes.errores[0], "Estado 3: Datos fuera de margen");
    const auto& l = traza.todas();
    const char* linea = r.linea;
    if (!linea) return;
    EXPECT_NE(std::find_if(l.begin(), l.end(), [linea](const std::string& x) { return x.rfind(linea, 0) == 0; }),
              l.end())
        << "falta la línea " << linea;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LoQueLaRejillaNoSigue,
    ::testing::Values(
        // 221 bar está entre la última fila de saturación real de la tabla
        // (220 bar) y la de su punto crítico, puesto a 221,2 bar: a 374 °C
        // daba h 11 % por encima.
        rechazo_critico{"TPA221Bar", COD_TP, 374, 221, "calc_tp: H="},
        // (t, s) de 384,77 °C y 219,89 bar daba 230,36 bar, h −3 %, v −17 %;
        // la de 376 °C y 226 bar daba 239,4 bar y h 1928,6 (2122,4).
        rechazo_critico{"TSDe219Coma89Bar", COD_TS, 384.77f, 5.17363f, "calc_tp: H="},
        rechazo_critico{"TSDe226Bar", COD_TS, 376, 4.463133f, "calc_tp: H="},
        // (t, v) de 381 °C: h 2117,3 (2174,3).
        rechazo_critico{"TVDe381Grados", COD_TV, 381, 3.40018f, "calc_tp: H="},
        // La isoterma de 374,5 °C ponía el estado de 219,5 bar a 197 bar,
        // por debajo de donde se comprueba calc_tp: la s que da el estado
        // hallado no es la dada.
        rechazo_critico{"TSQueLaIsotermaLlevaA197Bar", COD_TS, 374.5f, 4.7998647f, "calcula_por_isoterma: S="},
        // (p, v) de 218,7 bar y 373,5 °C (IF97: v 4,37962, h 2280,31): la
        // búsqueda en la isobara daba justo la temperatura de saturación, y
        // allí el vapor saturado, h 2213,79 y v 3,91846, sin error estimado.
        rechazo_critico{"PVQueLaIsobaraLlevaALaSaturacion", COD_PV, 218.7f, 4.37962f, "calcula_por_isobara: V="},
        // (p, h) de vapor a 219,98 bar: la búsqueda en la isobara da
        // 372,9 °C, por debajo de la saturación, donde la lectura no
        // encuentra nada. El estado existe: no es "sin estado" (98).
        rechazo_critico{"PHQueLaIsobaraLlevaAlOtroLado", COD_PH, 219.980146f, 2270.9205f, nullptr},
        // (p, s) de 214,89 bar (IF97: 372,13 °C): la búsqueda en la isobara
        // da 371,75 °C, junto a la saturación, y allí s es un 1,4 % menor
        // que la dada.
        rechazo_critico{"PSQueLaIsobaraLlevaALaSaturacion", COD_PS, 214.893219f, 4.78618574f,
                        "calcula_por_isobara: S="},
        // Líquido a 1 o 2 K de la saturación de 215 bar: v sale un 2,0 y un
        // 2,2 % fuera (IF97: 2,23156 y 2,28532), con un error estimado que
        // sólo el factor de las lecturas junto al punto de saturación basta
        // para rechazar.
        rechazo_critico{"TPLiquidoA214Coma8Bar", COD_TP, 371.2f, 214.8f, "calc_tp: V="},
        rechazo_critico{"TPLiquidoA215Coma6Bar", COD_TP, 371.7f, 215.6f, "calc_tp: V="},
        // Vapor húmedo que la tabla de saturación ya no da bien: (p, x) de
        // 220,6 bar (v' −3,2 %, v'' +4,4 %); (p, h) de 220,5 bar (x 0,158,
        // IF97 0,039); (p, x) de 221 bar, donde IF97 no tiene vapor húmedo.
        rechazo_critico{"PXDe220Coma6Bar", COD_PX, 220.6f, 0.5f, "calcula: VAPOR HUMEDO A p=220.6"},
        rechazo_critico{"PHHumedoDe220Coma5Bar", COD_PH, 220.5f, 2056.70f, "calcula: VAPOR HUMEDO A p=220.5"},
        // (p, v) húmedo de 219,499 bar y x 0,99: entre 219,488 y 219,5 bar
        // la tabla extrapola desde las filas de 217 a 219 bar y el título
        // sale más de 0,01 fuera (0,9796).
        rechazo_critico{"PVHumedoDe219Coma499Bar", COD_PV, 219.499f, 3.72116423f, "calcula: VAPOR HUMEDO A p=219.499"},
        rechazo_critico{"PXDe221Bar", COD_PX, 221, 0.5f, "calcula: VAPOR HUMEDO A p=221"},
        // (t, s) de 374,692 °C y 221,97 bar (IF97: h 2232,84, v 3,9938): la
        // isoterma lo pone a 219,53 bar y, con el error estimado de su
        // búsqueda (más de 13 bar), se calculaba como uno de hasta 200 bar,
        // sin comprobarlo: h 2257,08, v 4,2568 (+6,6 %). Lo mismo (t, v) de
        // 374,442 °C y 221,47 bar, hallado a 219,99 bar.
        rechazo_critico{"TSQueLaIsotermaLlevaA219Coma5Bar", COD_TS, 374.692f, 4.63565f, "calc_tp: H="},
        rechazo_critico{"TVQueLaIsotermaLlevaA219Coma99Bar", COD_TV, 374.442f, 3.944813f, "calc_tp: H="},
        // (t, s) de 363,995 °C y 185,237 bar (IF97: h 2575,88, v 7,98873),
        // 4,7 K sobre la saturación: la isoterma lo pone a 184,42 bar, y da
        // h 2592,13 y v 8,18535 (+2,46 %).
        rechazo_critico{"TSJuntoALaSaturacionDe185Bar", COD_TS, 363.995154f, 5.20385692f,
                        "calcula_por_isoterma: P=184.424"}),
    nombre_del_parametro<rechazo_critico>);

// Los factores de la comprobación no son mayores de lo que hace falta: estos
// estados buenos se rechazarían con un factor un 5 % mayor (6,3 en vez de 6
// junto al punto de saturación, 1,58 en vez de 1,5 lejos de él).
TEST_P(LoBuenoJuntoAlLimiteDeLaComprobacion, SeAcepta)
{
    const aceptado_justo& k = GetParam();
    const salida_calcula a = calcula_pareja(k.codigo, k.a, k.b);
    ASSERT_EQ(a.r, CALCULA_BIEN);
    EXPECT_NEAR(a.t, k.t, 1);
    EXPECT_NEAR(a.h, k.h, 0.01 * k.h);
    EXPECT_NEAR(a.s, k.s, 0.01 * k.s);
    EXPECT_NEAR(a.v, k.v, 0.02 * k.v);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LoBuenoJuntoAlLimiteDeLaComprobacion,
    ::testing::Values(
        aceptado_justo{"TPLiquidoA213Coma1Bar", COD_TP, 370.7f, 213.1f, 370.7, 1895.9085, 4.1183082, 2.2225674},
        aceptado_justo{"PHVaporA205Coma3Bar", COD_PH, 205.3f, 2380.0138f, 368.0, 2380.0138, 4.8762061, 5.4456582},
        aceptado_justo{"TPLiquidoA216Coma8Bar", COD_TP, 360.1f, 216.8f, 360.1, 1723.2355, 3.8472621, 1.7704639},
        aceptado_justo{"PHLiquidoA216Coma7Bar", COD_PH, 216.7f, 1722.3552f, 360.0, 1722.3552, 3.8458998, 1.7690391}),
    nombre_del_parametro<aceptado_justo>);

// Vapor húmedo: la tabla de saturación sola, sin cambios.
TEST_F(Exactitud, VaporHumedoComoSiempre)
{
    const salida_calcula a = calcula_pareja(COD_PX, 5, 0.3f);
    ASSERT_EQ(a.r, CALCULA_BIEN);
    EXPECT_NEAR(a.t, 151.84, 0.005);
    EXPECT_NEAR(a.h, 1272.56, 0.005);
}
