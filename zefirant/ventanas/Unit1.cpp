/*
 * Builds and runs the program's main window. The constructor lays out four pages in a page
 * control, plus two hidden buttons, a fixed status line, the menus, a popup menu and keyboard
 * shortcuts. It then opens the data files, links the current problem to the window's gas record
 * `c_gas` and resets everything through `nuevo_problema`. Page changes go through
 * `PageControl1Changing`, which can refuse them, and then `PageControl1Change`, which moves the
 * focus. Numeric fields are read through `lee_campo_numerico`. Leaving, whether from the menu or
 * the close button, first asks to save and deletes the temporary file.
 */
#include "zefirant/ventanas/Unit1.h"
#include "zefirant/ventanas/Unit11.h"
#include "zefirant/ventanas/Unit14.h"
#include "zefirant/ventanas/Unit9.h"
#include "zefirant/ventanas/ventanas.h"

#include "plataforma/aplicacion.h"
#include "plataforma/lista_marcado.h"

#include "comun/formato.h"
#include "comun/mensajes.h"
#include "comun/texto1252.h"
#include "zefirant/motor/problema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cfloat>


void cambia_caracter(std::string& texto, char de, char a)
{
    // Works in place on the caller's string; an empty string, or one without `de`, is left
    // unchanged.
    for (char& c : texto)
        if (c == de) c = a;
}

namespace {

// Un número bien escrito (de la forma del campo) mayor que el mayor real de
// 32 bits: el campo no lo rechaza por su forma, sino por su tamaño.
bool numero_demasiado_grande(const QString& texto, const forma_numero& forma)
{
    // Parsed as a double so that a well-formed value too large for a float still reads; for
    // example, 1 followed by 39 zeros gives about 1e39, which is above FLT_MAX (about 3.4e38), so
    // the result is true. Text that does not parse gives false.
    double d = 0;
    return lee_decimal_campo(texto.toStdString(), forma, d) == lectura_campo::valido && d > FLT_MAX;
}

} // namespace

// Global handle to the single main window, set at the start of the constructor and cleared in the
// destructor only if it still points at that window.
TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    Form1 = this;
    setWindowTitle(QStringLiteral("ZEFIRANT"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* centro = new QWidget(this);
    // The page control sits 8 pixels down and is 289 tall, so together they fill the 297-pixel
    // central area.
    centro->setFixedSize(488, 297);
    PageControl1 = new control_paginas(centro);
    PageControl1->setGeometry(0, 8, 488, 289);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Seleccionar gas"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Estados"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Transformaciones"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Listados"));
    // `al_cambiar` lets `PageControl1Changing` refuse a page change by clearing `permitir`;
    // `tras_cambio` runs once the change is made.
    PageControl1->al_cambiar = [this](bool& permitir) { PageControl1Changing(permitir); };
    PageControl1->tras_cambio = [this] { PageControl1Change(); };
    Button9 = new QPushButton(QStringLiteral("Calcular estados"), centro);
    Button10 = new QPushButton(QStringLiteral("Calcular estados y transformaciones"), centro);
    // The buttons stay hidden but are still wired to the same handlers as the Cálculos menu.
    Button9->hide();
    Button10->hide();
    connect(Button9, &QPushButton::clicked, this, [this] { Calcularestados2Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Calcularestadosytransformaciones1Click(); });
    setCentralWidget(centro);
    auto* barra = new QStatusBar(this);
    barra->setFixedHeight(19);
    barra->setSizeGripEnabled(false);
    // Texto fijo de la barra (un mensaje temporal lo borrarían los menús).
    barra->addWidget(new QLabel(QString::fromUtf8("ZEFIRANT · Propiedades de gases perfectos y de combustión")));
    barra->setEnabled(false);
    setStatusBar(barra);

    // The pages must exist before `nuevo_problema`, which sets their radio groups, combo boxes and
    // fields. `adjustSize` followed by `setFixedSize` locks the window at its natural size.
    crea_pagina_gas();
    crea_pagina_estados();
    crea_pagina_transformaciones();
    crea_pagina_listados();
    crea_menus();
    adjustSize();
    setFixedSize(sizeHint());

    // Rutas del programa.
    directorio_programa = ::directorio_programa();
    ruta_ayuda = directorio_programa + "ZEFIRANT.HLP";
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect r = pantalla->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    // If the data files cannot be opened, construction stops here with `arrancado_` still false,
    // so `arrancado()` reports that the program should end.
    if (!abre_ficheros_datos(directorio_programa)) return;
    // The problem's gas points at the window's record, so edits made on the gas page become the
    // problem's gas. The destructor points it back before `c_gas` goes away.
    problema_actual->gas = &c_gas;
    arrancado_ = true;
    nuevo_problema();
    pon_etiquetas_unidades();
    // Cada copia en marcha escribe y lee sólo los ficheros de su hueco en el
    // directorio: los de siempre (ZEFIRANT.TMP, ZEFIRANT.RTF) en el hueco 1,
    // el de una copia que corre sola; otra a la vez, los de su hueco
    // (ZEFIRANT-2.TMP...).
    copia_.reserva(directorio_programa, "ZEFIRANT");
    // The temporary and RTF names come from this copy's slot in the directory, so two running
    // copies do not share files.
    ruta_temporal = formatea("%s/%s", directorio_programa.c_str(), copia_.nombre("TMP").c_str());
    ruta_rtf = formatea("%s/%s", directorio_programa.c_str(), copia_.nombre("RTF").c_str());
    nombre_problema.clear();
}

TForm1::~TForm1()
{
    // Closes the results file only if one is open; setting it to null afterwards guards against a
    // second close.
    if (fichero_resultados) std::fclose(fichero_resultados);
    fichero_resultados = nullptr;
    // Una segunda copia no deja su temporal ni su RTF; los nombres de
    // siempre siguen como siempre.
    copia_.libera({ruta_temporal, ruta_rtf});
    // The pointer is moved back to the problem's own gas only while it still points at `c_gas`;
    // otherwise the problem would keep a pointer into the destroyed window.
    if (problema_actual && problema_actual->gas == &c_gas) problema_actual->gas = &problema_actual->gas_propio;
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::crea_menus()
{
    QMenu* ficheros = menuBar()->addMenu(QStringLiteral("&Ficheros"));
    ficheros->addAction(QStringLiteral("Cargar problema"), this, [this] { Cargarproblema1Click(); });
    ficheros->addAction(QStringLiteral("Salvar problema"), this, [this] { Salvarproblema1Click(); });
    ficheros->addAction(QStringLiteral("Nuevo problema"), this, [this] { Nuevoproblema1Click(); });
    Configurarunidades1 = ficheros->addAction(QStringLiteral("Configurar unidades"), this, [this] { Configurarunidades1Click(); });
    ficheros->addAction(QStringLiteral("Salir"), this, [this] { Salir1Click(); });
    QMenu* calculos = menuBar()->addMenu(QString::fromUtf8("Cálculo&s"));
    // The text after the tab only shows a shortcut label. The keys themselves are bound by
    // `atajos_ventana` further down.
    Calcularestados2 = calculos->addAction(QStringLiteral("Calcular estados\tAlt+C"), this, [this] { Calcularestados2Click(); });
    Calcularestadosytransformaciones1 = calculos->addAction(QStringLiteral("Calcular estados y transformaciones\tAlt+T"), this,
                                                            [this] { Calcularestadosytransformaciones1Click(); });
    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    ayuda->addAction(QStringLiteral("Ayuda"), this, [this] { AyudadeZEFIRANT1Click(); });
    ayuda->addAction(QStringLiteral("Acerca de ZEFIRANT"), this, [this] { AcercadeZEFIRANT1Click(); });

    // Menú emergente de la ventana: sobre todo, sus atajos.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("TabAnterior\tCtrl+Left"), this, [this] { TabAnterior1Click(); });
    PopupMenu1->addAction(QStringLiteral("TabSiguiente\tCtrl+Right"), this, [this] { TabSiguiente1Click(); });
    PopupMenu1->addAction(QStringLiteral("ElemAnteior\tPgUp"), this, [this] { ElemAnteior1Click(); });
    PopupMenu1->addAction(QStringLiteral("ElemSiguiente\tPgDn"), this, [this] { ElemSiguiente1Click(); });
    PopupMenu1->addAction(QStringLiteral("ElemUltimo\tEnd"), this, [this] { ElemUltimo1Click(); });
    PopupMenu1->addAction(QStringLiteral("ElemPrimero\tHome"), this, [this] { ElemPrimero1Click(); });
    PopupMenu1->addAction(QStringLiteral("Calcular estados\tAlt+C"), this, [this] { Calcularestados2Click(); });
    // Despite its label, this entry runs the same handler as "Calcular estados y
    // transformaciones".
    PopupMenu1->addAction(QStringLiteral("Calcular transformaciones\tAlt+T"), this, [this] { Calcularestadosytransformaciones1Click(); });
    PopupMenu1->addAction(QStringLiteral("Ayuda\tF1"), this, [this] { Ayuda2Click(); });

    atajos = new atajos_ventana(this);
    atajos->ata(QKeyCombination(Qt::ControlModifier, Qt::Key_Left), [this] { TabAnterior1Click(); });
    atajos->ata(QKeyCombination(Qt::ControlModifier, Qt::Key_Right), [this] { TabSiguiente1Click(); });
    atajos->ata(QKeyCombination(Qt::NoModifier, Qt::Key_PageUp), [this] { ElemAnteior1Click(); });
    atajos->ata(QKeyCombination(Qt::NoModifier, Qt::Key_PageDown), [this] { ElemSiguiente1Click(); });
    atajos->ata(QKeyCombination(Qt::NoModifier, Qt::Key_End), [this] { ElemUltimo1Click(); });
    atajos->ata(QKeyCombination(Qt::NoModifier, Qt::Key_Home), [this] { ElemPrimero1Click(); });
    atajos->ata(QKeyCombination(Qt::AltModifier, Qt::Key_C), [this] { Calcularestados2Click(); });
    atajos->ata(QKeyCombination(Qt::AltModifier, Qt::Key_T), [this] { Calcularestadosytransformaciones1Click(); });
    atajos->ata(QKeyCombination(Qt::NoModifier, Qt::Key_F1), [this] { Ayuda2Click(); });
}

void TForm1::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->popup(e->globalPos());
}

void TForm1::pon_titulo(int sin_gas)
{
    // Types outside the range GAS_AIRE to GAS_GASOLEO take their name from the record itself, read
    // with `strnlen` because the name may fill the array with no terminator. Types inside the
    // range use `nombres_gases`.
    std::string nombre = c_gas.tipo > GAS_GASOLEO || c_gas.tipo < GAS_AIRE
                             ? std::string(c_gas.nombre, strnlen(c_gas.nombre, sizeof c_gas.nombre))
                             : std::string(nombres_gases[c_gas.tipo]);
    std::size_t parentesis = nombre.find('(');
    // Cuts the name at the first parenthesis, so "X (y)" becomes "X ", keeping the space.
    if (parentesis != std::string::npos) nombre.resize(parentesis);
    // Gives "ZEFIRANT " when there is no gas and "ZEFIRANT[name] " otherwise; the problem's path
    // is then appended.
    std::string titulo = sin_gas ? formatea("ZEFIRANT%s%s%s ", "", "", "")
                                 : formatea("ZEFIRANT%s%s%s ", "[", nombre.c_str(), "]");
    // El nombre del gas va en Windows-1252; la ruta del problema, en el UTF-8
    // del sistema de ficheros.
    setWindowTitle(desde_1252(titulo) + QString::fromStdString(nombre_problema));
}

int TForm1::lee_campo_numerico(campo_edicion* edit, int real, void* destino, const regla_campo& regla)
{
    if (real) {
        float v = 0;
        // This check applies only to rules that carry a margin message. A text the field calls
        // incorrect because it exceeds the float range gets that margin message here, instead of
        // the one `lee_real` would give.
        if (regla.mensaje_margen && edit->valor_real(regla, v) == lectura_campo::incorrecto &&
            numero_demasiado_grande(edit->text(), regla.forma)) {
            muestra_error("%s", regla.mensaje_margen);
            edit->recupera_foco();
            return 0;
        }
        if (!edit->lee_real(regla, v)) return 0;
        // A null `destino` only validates the field; nothing is stored.
        if (destino) *static_cast<float*>(destino) = v;
    } else {
        std::int32_t v = 0;
        if (!edit->lee_entero(regla, v)) return 0;
        if (destino) *static_cast<std::int32_t*>(destino) = v;
    }
    return 1;
}

// Units count as locked whenever their menu action is disabled; `nuevo_problema` enables it again.
bool TForm1::unidades_bloqueadas() const { return !Configurarunidades1->isEnabled(); }

void TForm1::nuevo_problema()
{
    // While this guard lives, leaving a gas field performs no check, so resetting the fields
    // cannot raise warnings; the previous flag returns at the end of the scope.
    const descarte_campos descarte(*this);
    nombre_problema.clear();
    pon_titulo(1);
    Configurarunidades1->setEnabled(true);
    RadioGroup1->setEnabled(true);
    RadioGroup2->setEnabled(true);
    Panel2->setEnabled(true);
    modificado = 0;
    PageControl1->pon_pagina(TabSheet1);
    ComboBox1->setCurrentIndex(0);
    Edit1->setText(QStringLiteral("273"));
    Edit2->setText(QStringLiteral("5000"));
    reinicia_problema(problema_actual);
    reinicia_combustible = 1;
    c_gas.tipo = 0;
    // Los grupos vuelven a su primera opción sin sus manejadores: el problema
    // nuevo presenta el aire.
    RadioGroup1->pon_indice_sin_evento(0);
    RadioGroup2->pon_indice_sin_evento(0);
    RadioGroup2->hide();
    selecciona_gas(c_gas.tipo);
    // Marks the gas table stale, so `asegura_gas` reloads it before `c_gas` is used.
    gas_al_dia = false;
    estado_actual = 0;
    estados_definidos = 0;
    Label29->setText(QStringLiteral("0"));
    ComboBox2->clear();
    ComboBox2->addItem(QStringLiteral("1"));
    // La página de estados muestra el estado 1 vacío, con sus campos
    // habilitados y sin la nota de estado preparado, aunque antes mostrara
    // uno preparado.
    muestra_estado();
    Edit25->clear();
    ListBox1->clear();
    ListBox1->setCurrentRow(-1);
    Label46->setText(QStringLiteral("0"));
    Label50->setText(QStringLiteral("0"));
}

void TForm1::PageControl1Change()
{
    // Each page puts the focus on its first field; the gas page needs no action here.
    QWidget* p = PageControl1->currentWidget();
    if (p == TabSheet4) {
        TabSheet4Enter();
        Edit1->setFocus();
    } else if (p == TabSheet2) {
        Label48->setText(desde_1252(c_gas.nombre));
        Edit10->setFocus();
    } else if (p == TabSheet3) {
        Edit25->setFocus();
    }
}

void TForm1::cambia_pagina_ciclica(int paso)
{
    // The +4 keeps the remainder non-negative: from page 0 with step -1, (0 - 1 + 4) % 4 = 3, the
    // last page; from page 3 with step +1, the result is 0.
    int destino = (PageControl1->currentIndex() + paso + 4) % 4;
    bool permitir = true;
    PageControl1Changing(permitir);
    if (permitir) PageControl1->pon_pagina(destino);
    // Runs even when the change was refused, so the current page's field gets the focus back.
    PageControl1Change();
}

void TForm1::TabAnterior1Click() { cambia_pagina_ciclica(-1); }
void TForm1::TabSiguiente1Click() { cambia_pagina_ciclica(+1); }

void TForm1::ElemAnteior1Click()
{
    if (PageControl1->currentWidget() == TabSheet2) Button4Click();
}

void TForm1::ElemSiguiente1Click()
{
    // Element navigation works only on the states page; "next" also requires `Button5` to be
    // enabled.
    if (PageControl1->currentWidget() == TabSheet2 && Button5->isEnabled()) Button5Click();
}

void TForm1::ElemUltimo1Click()
{
    if (PageControl1->currentWidget() == TabSheet2) Button6Click();
}

void TForm1::ElemPrimero1Click()
{
    if (PageControl1->currentWidget() == TabSheet2) Button3Click();
}

void TForm1::Configurarunidades1Click()
{
    // Opens the units window without blocking and brings it to the front.
    Form9->show();
    Form9->raise();
}

void TForm1::Salir1Click()
{
    if (!confirma_guardar()) return;
    borra_temporal();
    // `saliendo_` stops `closeEvent` from asking to save again and from deleting the temporary
    // file a second time.
    saliendo_ = true;
    close();
    QApplication::quit();
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // A close from the window frame asks to save; refusing ignores the event and the window stays
    // open.
    if (!saliendo_) {
        if (!confirma_guardar()) {
            e->ignore();
            return;
        }
        borra_temporal();
    }
    e->accept();
    QApplication::quit();
}
