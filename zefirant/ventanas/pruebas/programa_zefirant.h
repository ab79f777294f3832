// Base de las pruebas de las ventanas de ZEFIRANT que viven fuera de
// prueba_ventanas.cpp: el directorio del programa con los datos de los
// gases y la ayuda, las unidades de un problema nuevo y las ventanas
// creadas y a la vista.
#pragma once

#include "zefirant/ventanas/Unit1.h"
#include "zefirant/ventanas/ventanas.h"

#include "plataforma/pruebas/ventanas_programa.h"
#include "zefirant/motor/unidades.h"

#include <QApplication>

class ProgramaZefirant : public VentanasPrograma {
protected:
    ProgramaZefirant() : VentanasPrograma("zefirant", DIR_DATOS, {"GASES.DAT", "GASOLINA.DAT", "ZEFIRANT.HLP"}) {}
    void SetUp() override
    {
        VentanasPrograma::SetUp();
        unidad_masa_kg = unidad_energia_kcal = unidad_presion_at = 0;
        ASSERT_TRUE(crea_ventanas());
        Form1->show();
        QApplication::setActiveWindow(Form1);
    }
    void TearDown() override
    {
        destruye_ventanas();
        VentanasPrograma::TearDown();
    }
    QWidget* principal() const override { return Form1; }
};
