// Start-up order, Qt's own words in Italian, the program-wide objects, new joints and their numbers,
// select-all.
#include "AppTestSupport.h"
#include "ScriptedUi.h"

#include "app/ModuloCapreo.h"
#include "app/frmMain.h"
#include "app/frmNodi.h"
#include "materials/FrmListaLegno.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using testing_support::ScriptedUi;

namespace {

class Startup : public ::testing::Test {
protected:
    // Running the reset at both ends means a test never starts from objects an earlier test left
    // behind, even when that test stopped at a failed ASSERT.
    void SetUp() override { app_testing::AzzeraProgramma(); }
    void TearDown() override { app_testing::AzzeraProgramma(); }
    ScriptedUi ui;
};

TEST_F(Startup, MainShowsTheWindowThenCreatesTheEngineObjects) {
    bool finestraVisibile = false;
    int tipiInLista = 0;
    ASSERT_TRUE(Main());
    // The streamed prompt is only evaluated when the expectation fails, so front() is only reached
    // when at least one message box exists.
    EXPECT_TRUE(ui.msgBoxes().empty()) << ui.msgBoxes().front().prompt.toStdString();

    // Pi is computed in double as 4·atan(1) and then narrowed to float; PiGrecoSingolo must equal
    // that float exactly.
    EXPECT_EQ(PiGrecoSingolo, static_cast<float>(std::atan(1.0) * 4));
    finestraVisibile = MainForm()->isVisible();
    tipiInLista = MainForm()->ListView1->count();
    EXPECT_TRUE(finestraVisibile);
    // The failing-engine test below uses this same count of four to recognise a fully built main
    // window.
    EXPECT_EQ(tipiInLista, 4);
    EXPECT_EQ(MainForm()->windowTitle(), QStringLiteral("Lentiro - S.L.U."));

    ASSERT_TRUE(GenVerNodi);
    ASSERT_TRUE(NodoCorrente);
    // The spare joint belongs to no registry.
    EXPECT_EQ(GenVerNodi->Nodi()->Count(), 0);
    // FormNodo is a guarded pointer: start-up creates the spare joint but opens no joint window.
    EXPECT_TRUE(FormNodo.isNull());
}

// A menu's entries as the user reads them, joined: no separators, no mnemonic marks, no shortcut
// (which Qt writes after a tab).
std::string vociDi(QMenu* menu) {
    QStringList voci;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        // The text before the first tab is kept and every '&' is dropped, so "&Chiudi\tCtrl+F4" is
        // read as "Chiudi".
        voci << a->text().section(QChar('\t'), 0, 0).remove(QChar('&'));
    }
    return voci.join(QStringLiteral(" | ")).toStdString();
}

// Every language pass of the suite runs this: the desktop's language must not show through.
TEST_F(Startup, QtsOwnMenusAreItalianAndTheMessageBoxesKeepTheProgramsWords) {
    ASSERT_TRUE(Main());
    // A joint window and the materials list are opened so that both kinds of MDI child can be
    // checked.
    NuovoNodo(frmNodi::Tipo::CatenaPuntone);
    ASSERT_TRUE(FormNodo);
    MainForm()->mnuMateriali->trigger();
    FrmListaLegno* lista = materials::ListaLegnoAperta();
    ASSERT_TRUE(lista);

    const std::string menuDiSistema =
        "Ripristina | Sposta | Dimensione | Minimizza | Massimizza | Sempre in primo piano | Chiudi";
    for (QWidget* finestra : {static_cast<QWidget*>(FormNodo.data()), static_cast<QWidget*>(lista)}) {
        // Each child's parent widget is the QMdiSubWindow frame, and the system menu belongs to
        // that frame.
        auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
        ASSERT_TRUE(cornice && cornice->systemMenu());
        EXPECT_EQ(vociDi(cornice->systemMenu()), menuDiSistema)
            << finestra->metaObject()->className() << ": Qt's Italian comes with qt6-translations-l10n (scripts/deps)";
    }
    for (QLineEdit* box : {FormNodo->txtMatAsta, lista->Text3}) {
        // The caller owns the menu returned by createStandardContextMenu, and the unique_ptr
        // deletes it after each check.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        EXPECT_EQ(vociDi(menu.get()), "Annulla | Rifai | Taglia | Copia | Incolla | Elimina | Seleziona tutto");
    }

    // The real message boxes: their buttons carry the program's words, not Qt's translation of them.
    ui::SetBackend(nullptr);
    // Each style is paired with its buttons in display order; the last button listed is the one
    // clicked to close the box.
    const struct {
        int stile;
        std::vector<std::pair<QMessageBox::StandardButton, QString>> pulsanti;
    } casi[] = {
        {ui::vbYesNoCancel,
         {{QMessageBox::Yes, QStringLiteral("Sì")}, {QMessageBox::No, QStringLiteral("No")},
          {QMessageBox::Cancel, QStringLiteral("Annulla")}}},
        {ui::vbAbortRetryIgnore,
         {{QMessageBox::Abort, QStringLiteral("Termina")}, {QMessageBox::Retry, QStringLiteral("Riprova")},
          {QMessageBox::Ignore, QStringLiteral("Ignora")}}},
        {ui::vbOKCancel, {{QMessageBox::Ok, QStringLiteral("OK")}, {QMessageBox::Cancel, QStringLiteral("Annulla")}}},
    };
    for (const auto& c : casi) {
        QStringList letti, attesi;
        for (const auto& p : c.pulsanti) attesi << p.second;
        // A zero-delay timer fires once the modal box's own event loop runs. Capturing by
        // reference is valid because MsgBox does not return until the click inside the lambda.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (const auto& p : c.pulsanti)
                letti << (box->button(p.first) ? box->button(p.first)->text() : QStringLiteral("<none>"));
            box->button(c.pulsanti.back().first)->click();
        });
        // With the backend set to null, the test expects this call to show a real QMessageBox.
        ui::MsgBox(QStringLiteral("Salvare le modifiche?"), c.stile);
        EXPECT_EQ(letti.join(QStringLiteral(" | ")).toStdString(), attesi.join(QStringLiteral(" | ")).toStdString());
    }
    // The scripted backend is restored, and the empty record confirms the real boxes went around
    // it.
    ui::SetBackend(&ui);
    EXPECT_TRUE(ui.msgBoxes().empty());
}

TEST_F(Startup, WithoutTheEngineTheErrorShowsOverTheMainWindowAndMainFails) {
    // Pointing the program folder at an empty directory is what makes the engine unavailable.
    QTemporaryDir vuota; // no engine library, no shipped archive, nothing registered
    app_testing::CartellaProgramma cartella(vuota.path());
    std::vector<bool> finestraAlMessaggio;
    // Looks at the main window during every message box (the hook fires once, so it re-arms itself).
    std::function<void(const testing_support::Call&)> guarda = [&](const testing_support::Call&) {
        finestraAlMessaggio.push_back(MainForm()->isVisible() && MainForm()->ListView1->count() == 4);
        ui.onMsgBox(guarda);
    };
    ui.onMsgBox(guarda);

    EXPECT_FALSE(Main());

    // The database start-up may have had its say first (its working file may exist already from
    // another test); the engine's error is the last message, over the main window.
    const auto boxes = ui.msgBoxes();
    ASSERT_FALSE(boxes.empty());
    // At most two boxes are allowed: an optional database error followed by the engine error.
    ASSERT_LE(boxes.size(), 2u);
    if (boxes.size() == 2) {
        EXPECT_EQ(boxes[0].title, QStringLiteral("ERRORE SISTEMA SOFTWARE"));
    }
    const auto& errore = boxes.back();
    EXPECT_TRUE(errore.prompt.contains(QStringLiteral("429"))) << errore.prompt.toStdString();
    EXPECT_TRUE(errore.prompt.contains(QStringLiteral("QOR_TRBNS18"))) << errore.prompt.toStdString();
    // Masking keeps only the icon bits of the style, so the check holds whatever buttons the box
    // has.
    EXPECT_EQ(errore.style & 0xF0, ui::vbCritical);
    EXPECT_EQ(errore.effectiveTitle, QStringLiteral("Tecnavo"));
    // The hook fired once for each recorded box; the last entry must show the main window fully
    // built.
    ASSERT_EQ(finestraAlMessaggio.size(), boxes.size());
    EXPECT_TRUE(finestraAlMessaggio.back());
    // When Main fails, the engine objects are left unset.
    EXPECT_FALSE(GenVerNodi);
}

TEST_F(Startup, ClosingTheMainWindowReleasesTheProgramWideObjects) {
    ASSERT_TRUE(Main());
    ASSERT_TRUE(GenVerNodi);
    MainForm()->close();
    // processEvents lets the close handling run before the released objects are checked.
    QApplication::processEvents();
    EXPECT_FALSE(GenVerNodi);
    EXPECT_FALSE(NodoCorrente);
    EXPECT_TRUE(FormNodo.isNull());
    EXPECT_TRUE(ui.msgBoxes().empty());
}

TEST_F(Startup, ReleasingTwiceIsHarmless) {
    ASSERT_TRUE(Main());
    DistruggiOggettiCalcolo();
    // A second release must find the objects already cleared and do nothing, showing no message.
    DistruggiOggettiCalcolo();
    EXPECT_FALSE(GenVerNodi);
    EXPECT_TRUE(ui.msgBoxes().empty());
}

TEST_F(Startup, SelezionaTestoSelectsTheTextOfAHiddenBox) {
    QLineEdit box;
    box.setText(QStringLiteral("12,5"));
    box.hide();
    // Selection must work on a hidden box; the empty and null calls must leave no trace.
    ui::SelezionaTesto(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("12,5"));
    EXPECT_EQ(box.selectionStart(), 0);

    QLineEdit vuota;
    ui::SelezionaTesto(&vuota);
    EXPECT_TRUE(vuota.selectedText().isEmpty());
    ui::SelezionaTesto(nullptr);
    // An empty call record means SelezionaTesto made no call through the ui backend in any case.
    EXPECT_TRUE(ui.calls().empty());
}

// A null pointer, for example a window already deleted, yields readable text in the failure
// message instead of a crash.
QString numeroDi(frmNodi* f) { return f ? f->lblNodoCorrente->text() : QStringLiteral("<no window>"); }

TEST_F(Startup, JointNumbersFollowThePositionInNodiAcrossClosedWindows) {
    ASSERT_TRUE(Main());
    QMdiArea* area = MainForm()->mdiArea();

    NuovoNodo(frmNodi::Tipo::CatenaPuntone);
    QPointer<frmNodi> primo = FormNodo;
    EXPECT_EQ(numeroDi(primo), QStringLiteral("1"));
    EXPECT_TRUE(primo->isVisible());

    NuovoNodo(frmNodi::Tipo::CatenaPuntone); // the same type once more
    QPointer<frmNodi> secondo = FormNodo;
    EXPECT_EQ(numeroDi(secondo), QStringLiteral("2"));
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_TRUE(primo && primo->isVisible()) << "the earlier window stays open";
    // The new window cascades from the earlier one instead of covering it exactly.
    const QPoint passo = secondo->parentWidget()->pos() - primo->parentWidget()->pos();
    EXPECT_GT(passo.x(), 0);
    // An equal, positive step on both axes is the cascade offset.
    EXPECT_EQ(passo.x(), passo.y());
    // Nodi is indexed from 1: the second joint created is item 2 and becomes the current one.
    EXPECT_EQ(NodoCorrente, GenVerNodi->Nodi()->ItemAs<QOR_TRBNS18::_clsNodo>(2));

    primo->close(); // as its button "Esci" does
    // Several rounds of deferred deletes let both the joint window and its MDI frame be destroyed.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_TRUE(primo.isNull());
    EXPECT_EQ(area->subWindowList().size(), 1) << "a closed joint window leaves no empty frame";
    EXPECT_FALSE(NodoCorrente) << "a closing joint window clears NodoCorrente";

    // The closed joint keeps its place in Nodi, so the new joint is item 3 and is numbered "3",
    // not "2".
    NuovoNodo(frmNodi::Tipo::MonacoSaette);
    EXPECT_EQ(numeroDi(FormNodo), QStringLiteral("3"));
    EXPECT_EQ(GenVerNodi->Nodi()->Count(), 3);
    // The MonacoSaette type is shown by its full Italian name.
    EXPECT_EQ(GenVerNodi->Nodi()->ItemAs<QOR_TRBNS18::_clsNodo>(3)->TipoNodo(), "Monaco Saette a Dente Semplice");
    EXPECT_EQ(NodoCorrente, GenVerNodi->Nodi()->ItemAs<QOR_TRBNS18::_clsNodo>(3));
    EXPECT_TRUE(ui.msgBoxes().empty());
}

TEST_F(Startup, ClosingTheMainWindowClosesTheJointWindowsFirst) {
    ASSERT_TRUE(Main());
    NuovoNodo(frmNodi::Tipo::PuntoneSaetta);
    QPointer<frmNodi> finestra = FormNodo;
    // The joint window must already be gone when the main window finishes closing.
    MainForm()->close();
    QApplication::processEvents();
    // The engine objects are released only after the joint window has been destroyed.
    EXPECT_TRUE(finestra.isNull());
    EXPECT_FALSE(GenVerNodi);
    EXPECT_TRUE(ui.msgBoxes().empty());
}

} // namespace
