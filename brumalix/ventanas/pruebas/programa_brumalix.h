// Base de las pruebas de las ventanas de BRUMALIX que viven fuera de
// prueba_ventanas.cpp: el directorio del programa con las tablas y la
// ayuda, y las ventanas creadas y a la vista.
#pragma once

#include "brumalix/ventanas/Unit1.h"
#include "brumalix/ventanas/ventanas.h"

#include "plataforma/pruebas/ventanas_programa.h"

#include <QApplication>

class ProgramaBrumalix : public VentanasPrograma {
protected:
    ProgramaBrumalix() : VentanasPrograma("brumalix", DIR_DATOS, {"f1-bin.dat", "f2-bin.dat", "BRUMALIX.HLP"}) {}
    void SetUp() override
    {
        VentanasPrograma::SetUp();
        crea_ventanas();
        Form1->show();
        QApplication::setActiveWindow(Form1);
        ASSERT_TRUE(Form1->arrancado()) << (mensajes.errores.empty() ? "" : mensajes.errores.back());
    }
    void TearDown() override
    {
        destruye_ventanas();
        VentanasPrograma::TearDown();
    }
    QWidget* principal() const override { return Form1; }
};
