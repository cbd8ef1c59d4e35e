// The joint window: the ordered input check that guards the verification run. It stops at the first
// fault and leaves the faulty box ready for correction; the caller shows the message.
#include "app/frmNodi.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A text is a number when it converts to a finite single by the user's locale: a value beyond the
// single range would pass a looser test here and overflow in the engine.
std::optional<Single> numero(const QString& testo) { return basic::TryCSng(testo); }

const QString kFormato = QStringLiteral(" con formato Numerico Corretto.");

// The members whose inclination must stay below the vertical: the tie beam's rafter, the lower
// rafter of the rafter-and-strut joint (the strut and the upper rafter keep no limit), and both
// side members of the king-post joints.
bool inclinataSottoNovanta(frmNodi::Tipo tipo, int i) {
    switch (tipo) {
    case frmNodi::Tipo::CatenaPuntone: return i == 2;
    case frmNodi::Tipo::PuntoneSaetta: return i == 1;
    case frmNodi::Tipo::MonacoPuntoni:
    case frmNodi::Tipo::MonacoSaette: return i == 1 || i == 3;
    case frmNodi::Tipo::Nessuno: break;
    }
    return false;
}

// A member's list holds a whole record when it has its 13 rows with numbers in rows 3 to 13 (row 2
// is the description): the registration reads every one of them back.
bool recordCompleto(const QTreeWidget* lst) {
    if (ui::ListCount(lst) != 13) return false;
    for (int r = 3; r <= 13; ++r)
        if (!numero(ui::ListSubItemText(lst, r))) return false;
    return true;
}

// How a message names member i.
QString astaN(int i) { return QStringLiteral("Asta N.") + basic::Str(i); }

} // namespace

void frmNodi::controlladati(bool& procedi, QString& msg) {
    procedi = true;
    const Tipo tipo = tipoScelto();
    EsitoControllo r = controllaTipoScelto();
    if (!r) r = controllaIntagli();
    if (!r) r = controllaReazione(tipo);
    for (int i = 1; !r && i <= NumeroAste; ++i) r = controllaAsta(tipo, i);
    if (!r) r = controllaProfondita(tipo);
    if (!r) r = controllaSommaAngoli(tipo);
    if (!r) r = controllaKmod();
    if (!r) r = controllaGammaM();
    if (r) rifiuta(*r, procedi, msg);
}

void frmNodi::rifiuta(const Rifiuto& r, bool& procedi, QString& msg) {
    ui::Beep();
    msg = r.messaggio;
    // A box takes the focus only with its page in front: the input tab, or the coefficients.
    for (int pagina = 0; pagina < SSTab1->count(); ++pagina)
        if (SSTab1->widget(pagina)->isAncestorOf(r.campo)) SSTab1->setCurrentIndex(pagina);
    if (r.asta > 0) ui::SetCurrentTab(SSTab2, r.asta - 1);
    if (auto* box = qobject_cast<QLineEdit*>(r.campo))
        ui::SelezionaTesto(box);
    else
        r.campo->setFocus();
    procedi = false;
}

// A size that must be a number above 0: `nonNumero` and `nonPositivo` begin the two messages.
frmNodi::EsitoControllo frmNodi::maggioreDiZero(QLineEdit* box, const QString& nonNumero, const QString& nonPositivo,
                                                int asta) {
    const std::optional<Single> v = numero(box->text());
    if (!v) return Rifiuto{nonNumero + kFormato, asta, box};
    if (*v <= 0) return Rifiuto{nonPositivo + QStringLiteral(" >0."), asta, box};
    return std::nullopt;
}

frmNodi::EsitoControllo frmNodi::controllaTipoScelto() const {
    if (cmbTipoNodo->currentIndex() < 0) return Rifiuto{QStringLiteral("Selezionare Tipo Unione"), 0, cmbTipoNodo};
    return std::nullopt;
}

// Every notch box the joint type shows holds a positive number.
frmNodi::EsitoControllo frmNodi::controllaIntagli() const {
    for (int k = 1; k <= 4; ++k) {
        if (txtMis[k]->isHidden()) continue;
        const QString intaglio = QStringLiteral("Inserire Misura Intaglio ") + lblMis[k]->text();
        if (EsitoControllo r = maggioreDiZero(txtMis[k], intaglio + QLatin1Char(','), intaglio, 0)) return r;
    }
    return std::nullopt;
}

frmNodi::EsitoControllo frmNodi::controllaReazione(Tipo tipo) {
    // An empty reaction or bearing means none, whatever the joint type.
    for (QLineEdit* b : {txtReaz, txtLapp})
        if (basic::Trim(b->text()).isEmpty()) b->setText(QStringLiteral("0"));
    if (!numero(txtReaz->text()))
        return Rifiuto{QStringLiteral("Inserire Reazione Vincolare con formato Numerico Corretto."), 0, txtReaz};
    const std::optional<Single> appoggio = numero(txtLapp->text());
    if (!appoggio)
        return Rifiuto{QStringLiteral("Inserire Lunghezza Appoggio con formato Numerico Corretto."), 0, txtLapp};
    // A tie beam's bearing of 0 means no bearing check; a negative one would give a negative
    // stress, reported as verified.
    if (tipo == Tipo::CatenaPuntone && *appoggio < 0)
        return Rifiuto{QStringLiteral("Inserire Lunghezza Appoggio positiva."), 0, txtLapp};
    return std::nullopt;
}

// Member i, when its tab is shown: section, sizes, angle, axial force and material.
frmNodi::EsitoControllo frmNodi::controllaAsta(Tipo tipo, int i) const {
    if (!ui::TabVisible(SSTab2, i - 1)) return std::nullopt;
    const QString asta = astaN(i);

    const Sezione sezione = sezioneScelta(i);
    if (sezione == Sezione::Nessuna)
        return Rifiuto{QStringLiteral("Selezionare Tipo Sezione ") + asta, i, ComboAsta[i]};
    const QString base = sezione == Sezione::Circolare ? QStringLiteral("Inserire Raggio Sezione ")
                                                       : QStringLiteral("Inserire Base Sezione ");
    if (EsitoControllo r = maggioreDiZero(txtBAsta[i], base + asta, base + asta, i)) return r;
    if (sezione == Sezione::Rettangolare) {
        const QString altezza = QStringLiteral("Inserire Altezza Sezione ") + asta;
        if (EsitoControllo r = maggioreDiZero(txtHAsta[i], altezza, altezza, i)) return r;
    }

    if (EsitoControllo r = controllaAngoloAsta(tipo, i)) return r;
    // An empty axial force means 0; blanks are text, and not a number.
    if (!txtNAsta[i]->text().isEmpty() && !numero(txtNAsta[i]->text()))
        return Rifiuto{QStringLiteral("Inserire Sforzo Assiale ") + asta + kFormato, i, txtNAsta[i]};

    // No material, a failed look-up, or a record with empty or non-numeric values.
    if (numeroMateriale(i) < 1 || !recordCompleto(LstMatAsta[i]))
        return Rifiuto{QStringLiteral("Specificare Materiale ") + asta, i, txtMatAsta};
    return std::nullopt;
}

// An empty angle means 0; blanks are text, and not a number.
frmNodi::EsitoControllo frmNodi::controllaAngoloAsta(Tipo tipo, int i) const {
    if (txtAngAsta[i]->text().isEmpty()) return std::nullopt;
    const QString asta = astaN(i);
    const auto rifiuto = [&](const QString& messaggio) { return Rifiuto{messaggio, i, txtAngAsta[i]}; };
    const std::optional<Single> a = numero(txtAngAsta[i]->text());
    if (!a) return rifiuto(QStringLiteral("Inserire Angolo ") + asta + kFormato);
    if (*a < 0) return rifiuto(QStringLiteral("Inserire Angolo ") + asta + QStringLiteral(" positivo."));
    if (i == 1 && tipo == Tipo::CatenaPuntone && *a != 0)
        return rifiuto(QStringLiteral("L'Angolo dell'") + asta +
                       QStringLiteral(", Ossia della catena deve essere ZERO."));
    // A member that leans past the vertical would meet its notch from the wrong side: the tie
    // beam's rafter, the lower rafter against the strut, the king post's side members.
    if (*a >= 90.0f && inclinataSottoNovanta(tipo, i))
        return rifiuto(QStringLiteral("L'Angolo dell'") + asta + QStringLiteral(" deve essere MINORE di 90."));
    return std::nullopt;
}

// A notch may take less than half the height of the member that limits it: the tie beam, the
// lower rafter, or the king post for both of its notches (tv and tvB). A circular member's height
// is its radius, as the registration gives it, never the hidden height box.
frmNodi::EsitoControllo frmNodi::controllaProfondita(Tipo tipo) const {
    int riferimento = 0;
    QString di;
    if (tipo == Tipo::CatenaPuntone) {
        riferimento = 1;
        di = QStringLiteral("della Catena");
    } else if (tipo == Tipo::PuntoneSaetta) {
        riferimento = 1;
        di = QStringLiteral("del Puntone");
    } else if (Monaco(tipo)) {
        riferimento = 2;
        di = QStringLiteral("del Monaco");
    }
    if (riferimento == 0) return std::nullopt;
    QLineEdit* altezza =
        sezioneScelta(riferimento) == Sezione::Circolare ? txtBAsta[riferimento] : txtHAsta[riferimento];
    const std::optional<Single> h = numero(altezza->text());
    if (!h) return std::nullopt;
    const Single meta = *h / 2.0f;
    // The depths in the table's order, tv before tvB; the heel lengths carry no name here.
    for (const MisuraIntaglio& m : MisureIntaglio(tipo)) {
        if (!m.nomeControllo) continue;
        const std::optional<Single> tv = numero(txtMis[m.box]->text());
        if (!tv || *tv < meta) continue; // the depth passed its own rows above
        return Rifiuto{QStringLiteral("La Misura dell'Intaglio ") + QString::fromUtf8(m.nomeControllo) +
                           QStringLiteral(" deve essere MINORE della metà dell'Altezza ") + di,
                       0, txtMis[m.box]};
    }
    return std::nullopt;
}

// Lower rafter and strut leaning together past a straight line leave no angle between them.
frmNodi::EsitoControllo frmNodi::controllaSommaAngoli(Tipo tipo) const {
    if (tipo != Tipo::PuntoneSaetta) return std::nullopt;
    // An empty box counts 0; the others passed their own rows above.
    const auto angolo = [&](int i) { return numero(txtAngAsta[i]->text()).value_or(0.0f); };
    const Single somma = angolo(1) + angolo(3);
    if (somma >= 180.0f)
        return Rifiuto{QStringLiteral("La somma degli Angoli delle Aste N. 1 e N. 3 deve essere MINORE di 180."), 3,
                       txtAngAsta[3]};
    return std::nullopt;
}

// Every design strength is kmod times a characteristic one: a kmod of 0 leaves the engine nothing
// to divide by, a negative one makes every strength negative, and none of the code's table
// reaches above 1,10 (a "6" typed for 0,6 would pass a failing joint).
frmNodi::EsitoControllo frmNodi::controllaKmod() const {
    for (int k = 1; k <= 3; ++k) {
        if (!Option2[k]->isChecked()) continue;
        const QString classe = QStringLiteral("Inserire Valore Kmod Classe di Servizio N.") + basic::Str(k);
        const std::optional<Single> kmod = numero(txtCoefCar[k]->text());
        if (!kmod || *kmod <= 0) return Rifiuto{classe + QStringLiteral(" >0."), 0, txtCoefCar[k]};
        if (*kmod > 1.10f) return Rifiuto{classe + QStringLiteral(" non superiore a 1,10."), 0, txtCoefCar[k]};
    }
    return std::nullopt;
}

// The code's partial factors are never below 1: a smaller one would raise every strength.
frmNodi::EsitoControllo frmNodi::controllaGammaM() const {
    const std::optional<Single> gammaM = numero(txtCoefMat[6]->text());
    if (!gammaM || *gammaM < 1.0f)
        return Rifiuto{QStringLiteral("Inserire Coefficiente γM delle Unioni non inferiore a 1."), 0, txtCoefMat[6]};
    return std::nullopt;
}
