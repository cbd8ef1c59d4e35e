// The main window: list of joint types, double-click, menus, background, layout on activation.
#include "AppTestSupport.h"
#include "FindChild.h"
#include "ScriptedUi.h"

#include "app/ModuloCapreo.h"
#include "app/frmMain.h"
#include "app/frmNodi.h"
#include "app/frmNodi_picture.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ScriptedUi;

namespace {

// The list's own order, and the drawing the joint window shows for each type.
const struct {
    // The item's text, which is also the type name the new joint gets and the entry the joint
    // window's type box shows.
    QString testo;
    // Index into the joint window's PicNodo pictures for this type; it does not follow the list's
    // order, e.g. the second item shows picture 3.
    int disegno;
} kLista[] = {
    {QStringLiteral("Catena Puntone a Dente Semplice"), 0},
    {QStringLiteral("Monaco Saette a Dente Semplice"), 3},
    {QStringLiteral("Puntone Saetta a Dente Semplice"), 1},
    {QStringLiteral("Monaco Puntoni a Dente Semplice"), 2},
};

// Each test starts the program afresh and then empties the scripted UI, so message boxes and beeps
// from start-up are not counted against the test.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app_testing::AzzeraProgramma();
        ASSERT_TRUE(Main());
        f = MainForm();
        ui.clear();
    }
    // Clears the exit hook: EsciEndsAtOnceWithoutTheUnloadStep installs one that captures a local
    // counter by reference, and that counter is gone once the test returns.
    void TearDown() override {
        frmMain::ImpostaUscita({});
        app_testing::AzzeraProgramma();
    }
    ScriptedUi ui;
    frmMain* f = nullptr;
};

// Checks the list item by item against kLista: same count and order, an icon on each, no editable
// flag, icon view mode, and the caption that tells the user to double-click.
TEST_F(MainWindow, ListsTheFourJointTypesInItsOwnOrderWithIcons) {
    auto* lista = testing_support::findChild<QListWidget>(f, QStringLiteral("ListView1"));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), static_cast<int>(std::size(kLista)));
    for (int i = 0; i < lista->count(); ++i) {
        EXPECT_EQ(lista->item(i)->text(), kLista[i].testo);
        EXPECT_FALSE(lista->item(i)->icon().isNull()) << i;
        EXPECT_FALSE(lista->item(i)->flags() & Qt::ItemIsEditable) << i;
    }
    EXPECT_EQ(lista->viewMode(), QListView::IconMode);
    const auto* label3 = testing_support::findChild<QLabel>(f, QStringLiteral("Label3"));
    ASSERT_TRUE(label3);
    EXPECT_EQ(label3->text(), QStringLiteral("Crea Nodo   [Double Click]"));
}

// The ":/" paths are Qt resources, so the drawings must be in the executable and not beside it;
// Picture2's 142 by 99 size is the one the layout test below centres.
TEST_F(MainWindow, ThePicturesAreCompiledIn) {
    for (const char* nome : {"nodo0", "nodo1", "nodo2", "nodo3", "scelta", "tipo0", "tipo1", "tipo2", "tipo3",
                             "icona_catena", "icona_saette", "icona_saetta", "icona_puntoni", "logo"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/%1.svg").arg(QLatin1String(nome)))) << nome;
    const auto* pic2 = testing_support::findChild<QLabel>(f, QStringLiteral("Picture2"));
    ASSERT_TRUE(pic2);
    EXPECT_EQ(pic2->size(), QSize(142, 99));
    EXPECT_FALSE(pic2->pixmap().isNull());
}

// Tries both ways of starting an in-place edit, a direct editItem call and the F2 key; either one
// would leave a QLineEdit child in the list.
TEST_F(MainWindow, RenamingAnItemInPlaceIsRefused) {
    QListWidget* lista = f->ListView1;
    lista->setCurrentRow(0);
    lista->editItem(lista->item(0));
    QTest::keyClick(lista, Qt::Key_F2);
    EXPECT_TRUE(lista->findChildren<QLineEdit*>().isEmpty()) << "an editor opened";
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Catena Puntone a Dente Semplice"));
}

// A double-click that hits no item must only beep: no joint window, no joint in the engine and no
// message box.
TEST_F(MainWindow, DoubleClickWithoutASelectionOnlyBeeps) {
    QListWidget* lista = f->ListView1;
    lista->clearSelection();
    lista->setCurrentItem(nullptr);
    // Well below the four items: an empty place of the list.
    const QPoint vuoto(lista->viewport()->width() / 2, lista->viewport()->height() - 5);
    // Guards the assumption that the four items end above this point; otherwise the double-click
    // would land on an item and the test would check the wrong case.
    ASSERT_EQ(lista->itemAt(vuoto), nullptr);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, vuoto);
    EXPECT_GE(ui.beeps(), 1);
    EXPECT_TRUE(f->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(GenVerNodi->Nodi()->Count(), 0);
    EXPECT_TRUE(ui.msgBoxes().empty());
}

// Index 1 appears twice in voci, so a repeated double-click must open a second joint instead of
// reusing the first; n counts the joints expected so far.
TEST_F(MainWindow, DoubleClickOnAnItemOpensOneMoreJointEachTime) {
    QListWidget* lista = f->ListView1;
    // Every item, the second one twice: each double-click opens a joint of the item's type, in a
    // window set up for that type.
    const int voci[] = {1, 1, 0, 2, 3};
    int n = 0;
    for (const int v : voci) {
        SCOPED_TRACE(kLista[v].testo.toStdString());
        const QPoint centro = lista->visualItemRect(lista->item(v)).center();
        // The single click comes first so the item is selected and current before the double-click
        // reaches it.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
        ASSERT_EQ(GenVerNodi->Nodi()->Count(), ++n);
        // Joints are numbered from 1, so after the k-th double-click the newest joint is item k,
        // e.g. the third double-click (voci entry 0) checks joint 3.
        EXPECT_EQ(GenVerNodi->Nodi()->ItemAs<QOR_TRBNS18::_clsNodo>(n)->TipoNodo(), kLista[v].testo.toStdString());
        ASSERT_TRUE(FormNodo);
        EXPECT_EQ(FormNodo->cmbTipoNodo->currentText(), kLista[v].testo);
        // The stacked picture must be the one kLista assigns to the type, e.g. "Monaco Saette a
        // Dente Semplice" gives PicNodo[3].
        EXPECT_EQ(FormNodo->stkPicture->currentWidget(), FormNodo->PicNodo[kLista[v].disegno]);
    }
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_EQ(f->mdiArea()->subWindowList().size(), n);
}

// With the calculation objects destroyed, a double-click must show one run-time error 91 box
// instead of ending the program, and must leave no joint window behind.
TEST_F(MainWindow, ANewJointWithoutTheEngineIsReportedNotFatal) {
    DistruggiOggettiCalcolo();
    QListWidget* lista = f->ListView1;
    const QPoint centro = lista->visualItemRect(lista->item(0)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
    const auto boxes = ui.msgBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("Errore di run-time '91':"))) << boxes[0].prompt.toStdString();
    // Masking with 0xF0 keeps only the icon part of the box style, so the buttons part does not
    // affect the check.
    EXPECT_EQ(boxes[0].style & 0xF0, ui::vbCritical);
    EXPECT_TRUE(f->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(FormNodo.isNull());
}

// The three entries are plain actions in the menu bar, so triggering one acts directly and no
// drop-down menu opens.
TEST_F(MainWindow, MenusStandSideBySideWithoutSubmenus) {
    const QList<QAction*> voci = f->menuBar()->actions();
    ASSERT_EQ(voci.size(), 3);
    const QStringList nomi = {QStringLiteral("mnuMateriali"), QStringLiteral("mnuHelp"), QStringLiteral("mnuEsci")};
    const QStringList testi = {QStringLiteral("Materiali"), QStringLiteral("Help"), QStringLiteral("Esci")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(voci[i]->objectName(), nomi[i]);
        EXPECT_EQ(voci[i]->text(), testi[i]);
        EXPECT_EQ(voci[i]->menu(), nullptr);
        EXPECT_TRUE(voci[i]->isVisible());
        EXPECT_TRUE(voci[i]->isEnabled());
    }
}

// Checks the shipped page first (Italian, the four joint drawings next to it, the type names and
// file names), then checks that Help makes exactly one shell call that opens it.
TEST_F(MainWindow, HelpOpensThePageShippedBesideTheProgram) {
    // The build places the page and its drawings beside the program, as it places the archive.
    const QString cartella = QCoreApplication::applicationDirPath();
    EXPECT_EQ(IndirizzoHelp(), cartella + QStringLiteral("/guida/Capreo2018.html"));
    QFile pagina(IndirizzoHelp());
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly)) << IndirizzoHelp().toStdString();
    const QString html = QString::fromUtf8(pagina.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("lang=\"it\"")));
    for (int i = 0; i < 4; ++i) {
        const QString disegno = QStringLiteral("nodo%1.svg").arg(i);
        EXPECT_TRUE(html.contains(QStringLiteral("src=\"") + disegno + QStringLiteral("\""))) << i;
        EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/guida/") + disegno)) << i;
    }
    for (const char* tipo : {"Catena Puntone a Dente Semplice", "Puntone Saetta a Dente Semplice",
                             "Monaco Puntoni a Dente Semplice", "Monaco Saette a Dente Semplice", "NON VERIFICA",
                             "MaterialiQor.dms", "LignarQOR.DEF"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(tipo))) << tipo;

    f->mnuHelp->trigger();
    std::vector<testing_support::Call> shell;
    for (const auto& c : ui.calls())
        if (c.kind == testing_support::Call::Shell) shell.push_back(c);
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0].prompt, IndirizzoHelp());
    EXPECT_EQ(shell[0].verb, QStringLiteral("open"));
    EXPECT_EQ(shell[0].directory, cartella);
    EXPECT_EQ(shell[0].style, 5);
    EXPECT_TRUE(ui.msgBoxes().empty());
    EXPECT_EQ(ui.beeps(), 0);
}

// Esci runs the exit hook once and returns with the engine objects and the window still in place,
// so no unload step ran before it.
TEST_F(MainWindow, EsciEndsAtOnceWithoutTheUnloadStep) {
    int uscite = 0;
    frmMain::ImpostaUscita([&] { ++uscite; });
    auto voce = f->mnuEsci;
    voce->trigger();
    EXPECT_EQ(uscite, 1);
    EXPECT_TRUE(GenVerNodi) << "the engine objects are not released one by one";
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(ui.msgBoxes().empty());
}

// The second title and the second description are drawn 20 and 15 twips to the right of and below
// the first; all x and y values are in twips.
TEST_F(MainWindow, TheBackgroundPrintsItsNineLines) {
    const auto& righe = f->RigheSfondo();
    ASSERT_EQ(righe.size(), 9);
    const QString titolo = QStringLiteral("VERIFICA STATI LIMITE - Unioni in Legno");
    const QString descrizione = QStringLiteral(
        "Software di calcolo delle Unioni in Legno con il metodo di verifica della sicurezza agli stati limite.");
    const struct {
        QString testo;
        double y;
    } attese[] = {
        {titolo, 300},
        {titolo, 320},
        {QStringLiteral(" Vers.2018.0"), 620},
        {descrizione, 1420},
        {descrizione, 1435},
        {QStringLiteral("D.M. 17/01/2018 Aggiornamento \"Norme Tecniche per le Costruzioni\""), 1935},
        {QStringLiteral("Verifica a Compressione Inclinata rispetto le fibrature"), 2535},
        {QStringLiteral("Verifica a Taglio - tallone"), 2785},
        {QStringLiteral("Verifica Appoggio - Compressione Perpendicolare alla fibratura"), 3035},
    };
    // -1 marks the version line, whose x depends on the printed width of the title and is checked
    // separately below.
    const double xAttese[] = {200, 220, -1, 200, 215, 200, 200, 200, 200};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(righe[i].testo, attese[i].testo) << i + 1;
        EXPECT_EQ(righe[i].y, attese[i].y) << i + 1;
        if (xAttese[i] >= 0) {
            EXPECT_EQ(righe[i].x, xAttese[i]) << i + 1;
        }
    }
    // The version stands right of the title: 220 + the title's printed width + 200.
    QFont font(QStringLiteral("Times New Roman"), 30);
    font.setBold(true);
    QPixmap misura(1, 1);
    // The width is measured on a 1 by 1 pixmap used as the paint device and then converted to
    // twips; the version's x is 220 plus that width plus 200, which must be more than 3000.
    const double larghezza = ui::PixelsToTwipsX(QFontMetrics(font, &misura).horizontalAdvance(titolo));
    EXPECT_NEAR(righe[2].x, 220 + larghezza + 200, 0.5);
    EXPECT_GT(righe[2].x, 3000);

    // What is printed is the MDI area's background: the title's black shows at its place.
    const QImage sfondo = f->mdiArea()->background().textureImage();
    ASSERT_FALSE(sfondo.isNull());
    bool nero = false;
    // The title's twips position is converted to pixels, and the 200 by 40 pixel box there is
    // searched for at least one pure black pixel.
    const int y0 = ui::TwipsToPixelsY(300), x0 = ui::TwipsToPixelsX(200);
    for (int y = y0; y < y0 + 40 && !nero; ++y)
        for (int x = x0; x < x0 + 200 && !nero; ++x) nero = sfondo.pixelColor(x, y) == QColor(0, 0, 0);
    EXPECT_TRUE(nero);

    // On screen the title shows once, at its place, and the back colour fills the rest: the picture
    // is not repeated to the right of it or below it.
    const QImage schermo = f->mdiArea()->viewport()->grab().toImage();
    // Counts black pixels in a 200 by 40 pixel box on the grabbed viewport; valid() skips points
    // outside the image.
    auto neri = [&](int xa, int ya) {
        int n = 0;
        for (int y = ya; y < ya + 40; ++y)
            for (int x = xa; x < xa + 200; ++x)
                n += schermo.valid(x, y) && schermo.pixelColor(x, y) == QColor(0, 0, 0);
        return n;
    };
    EXPECT_GT(neri(x0, y0), 0);
    // The viewport must reach one texture height below the title; otherwise a zero count there
    // would prove nothing about repetition.
    ASSERT_LT(y0 + sfondo.height() + 40, schermo.height());
    EXPECT_EQ(neri(x0, y0 + sfondo.height()), 0);
    EXPECT_EQ(neri(x0 + sfondo.width(), y0), 0);
    // The bottom-right corner shows the back colour, not a copy of the picture.
    EXPECT_EQ(schermo.pixelColor(schermo.width() - 1, schermo.height() - 1), QColor(171, 171, 171));
}

// On start-up Picture2 is centred across picNewNodo: (width - 142) / 2, e.g. a width of 300 gives
// x 79.
TEST_F(MainWindow, ActivationLaysOutAgainUnlessMinimized) {
    QLabel* pic2 = f->Picture2;
    const QPoint disposta = pic2->pos();
    ASSERT_NE(disposta, QPoint(0, 0));
    const int pw = f->picNewNodo->width();
    EXPECT_EQ(disposta.x(), (pw - 142) / 2);

    // Moved away, it stays put on an activation while the window is minimized...
    pic2->move(0, 0);
    f->setWindowState(Qt::WindowMinimized);
    // Sends the activation event directly, so the handler runs even while the window is minimized.
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(f, &attiva);
    // A minimized window is not laid out again, so the moved picture stays where the test put it.
    EXPECT_EQ(pic2->pos(), QPoint(0, 0));

    // ...and comes back at the next activation in a normal state.
    f->setWindowState(Qt::WindowMaximized);
    QApplication::sendEvent(f, &attiva);
    EXPECT_EQ(pic2->x(), (f->picNewNodo->width() - 142) / 2);
    // The y value is the height minus 1.1 times 99, cut to an int, e.g. a height of 300 gives 300
    // - 108.9 = 191.1, so 191.
    EXPECT_EQ(pic2->y(), static_cast<int>(f->picNewNodo->height() - 1.1 * 99));
    EXPECT_EQ(f->ListView1->y(), ui::TwipsToPixelsY(240));
}

} // namespace
