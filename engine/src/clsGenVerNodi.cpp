#include "clsGenVerNodi.h"

#include "Calcolo.h"
#include "clsNodo.h"

#include "platform/basic/Basic.h"
#include "platform/ui/Ui.h"

#include <cmath>
#include <optional>

namespace QOR_TRBNS18 {

double PiGreco = 0.0;

namespace {

using detail::Div;
using detail::Sng;

const QString kTitolo = QStringLiteral("QOR_TRBNS18");

// A notch whose floor would run out of the incoming member's end face, and a split of the force
// that would pull a face of the notch open: neither joint can stand, and no verdict is given.
QString TroppoProfondo(const char* asta) {
    return QStringLiteral("L'Intaglio tv è troppo profondo per l'Altezza ") + QString::fromUtf8(asta) +
           QLatin1Char('.');
}
const QString kFacciaTesa =
    QStringLiteral("La geometria del nodo non è ammissibile: una faccia dell'Intaglio risulterebbe tesa.");

[[noreturn]] void OggettoNonImpostato() { platform::Raise(platform::err::ObjectNotSet); }

// Trigonometry in double precision, whatever the type of the angle handed in.
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Atan(double x) { return std::atan(x); }

Single Mm(Single cm) { return Sng(10.0 * cm); }
Single Newton(Single kN) { return Sng(std::fabs(static_cast<double>(kN)) * 1000.0); }
Single Radianti(Single gradi) { return Sng(gradi * PiGreco / 180.0); }
Single Gradi(Single radianti) { return Sng(radianti * 180.0 / PiGreco); }

// Design strength in compression at an angle t to the grain.
Single Fd(Single t, Single fc0d, Single fc90d) {
    const double s = Sin(t), c = Cos(t);
    return Sng(Div(fc0d, Div(fc0d, fc90d) * s * s + c * c));
}

// The members of one joint, read as a verification reads them: each value by its property name,
// from the member itself, at every use.
class Aste {
public:
    explicit Aste(_clsNodo& nodo) : nodo_(nodo) {}

    Single operator()(std::int32_t k, std::string_view nome) {
        if (!aste_) {
            aste_ = nodo_.Asta();
            if (!aste_) OggettoNonImpostato();
        }
        const auto& asta = aste_->Item(k);
        if (!asta) OggettoNonImpostato();
        return component::AsSingle(asta->GetProperty(nome));
    }

    // Contact width: the smaller of the two members' widths.
    Single Larghezza(std::int32_t k1, std::int32_t k2) {
        Single b = Mm((*this)(k1, "Base"));
        if (b > 10.0 * (*this)(k2, "Base")) b = Mm((*this)(k2, "Base"));
        return b;
    }

private:
    _clsNodo& nodo_;
    std::shared_ptr<Collection> aste_;
};

// Effective bearing length on the support of a tie beam, La and h in mm.
Single LunghezzaEfficace(Single La, Single h) {
    if (La > 400.0f) return La;
    Single lef = 400.0f;
    if (Sng(2.0 * La) < lef) lef = Sng(2.0 * La);
    if (Sng(La + h / 3.0) < lef) lef = Sng(La + h / 3.0);
    return lef;
}

// The bearing of a tie beam on its support, written when both support inputs are given.
void Appoggio(_clsNodo& nodo, Aste& asta, Single La, Single h) {
    if (nodo.ReazioneY() == 0.0f || nodo.LunghezzaAppoggio() == 0.0f) return;
    const Single lef = LunghezzaEfficace(La, h);
    nodo.LAppEfficace(lef);
    const Single R = Newton(nodo.ReazioneY());
    nodo.tens3(Sng(Div(R, 10.0 * asta(1, "Base") * lef)));
}

// The angle between rafter and strut, the subtractions done in single precision first.
Single AngoloTraPuntoneESaetta(Aste& asta) {
    const Single d = Sng(180.0 - asta(1, "Angolo"));
    return Radianti(Sng(static_cast<double>(d) - asta(3, "Angolo")));
}

// Where the results of one side of a joint go, and where its notch inputs come from: the joint's
// own properties, or for the right-hand member of a king post those ending in B.
struct Lato {
    using Leggi = Single (_clsNodo::*)();
    using Scrivi = void (_clsNodo::*)(Single);
    Leggi tv, Lv, F1, F2;
    Scrivi alfa, beta, scriviF1, scriviF2, fd1, tens1, Angolo1, fd2, tens2, Angolo2, tau;
};
const Lato kLatoA{&_clsNodo::tv,     &_clsNodo::Lv,     &_clsNodo::F1,      &_clsNodo::F2,
                  &_clsNodo::alfa,   &_clsNodo::beta,   &_clsNodo::F1,      &_clsNodo::F2,
                  &_clsNodo::fd1,    &_clsNodo::tens1,  &_clsNodo::Angolo1, &_clsNodo::fd2,
                  &_clsNodo::tens2,  &_clsNodo::Angolo2, &_clsNodo::tau};
const Lato kLatoB{&_clsNodo::tvB,    &_clsNodo::LvB,    &_clsNodo::F1B,      &_clsNodo::F2B,
                  &_clsNodo::alfaB,  &_clsNodo::betaB,  &_clsNodo::F1B,      &_clsNodo::F2B,
                  &_clsNodo::fd1B,   &_clsNodo::tens1B, &_clsNodo::Angolo1B, &_clsNodo::fd2B,
                  &_clsNodo::tens2B, &_clsNodo::Angolo2B, &_clsNodo::tauB};

// A single-step notch: the member coming in at the angle a to the notched one has an end face t1
// long; a cut tv deep leaves t2 of it on the floor of the step, which slopes at beta. The force N
// splits into F1 on the front face and F2 on the floor, and each face meets the grain at its own
// angle. alfa (and teta, where the joint has one) is the inclination the joint reports.
struct DenteSemplice {
    Single alfa, a, t1, tv, b, N, fc0d, fc90d;
    const char* asta; // the incoming member, as the refusal of a cut too deep names it
    std::optional<Single> teta = std::nullopt;
};

// Writes the notch's results to its side of the joint, in order; gives back the refusal instead
// when the joint cannot stand, with what was written until then left in place.
std::optional<QString> Dente(_clsNodo& nodo, const Lato& lato, const DenteSemplice d) {
    const Single t2 = Sng(d.t1 - d.tv * Tan(d.a / 2.0));
    if (t2 <= 0.0f) return TroppoProfondo(d.asta);
    const Single beta = Sng(Atan(Div(d.tv, t2)));
    (nodo.*lato.alfa)(Gradi(d.alfa));
    (nodo.*lato.beta)(Gradi(beta));
    if (d.teta) nodo.Teta(Gradi(*d.teta));

    const double N = d.N;
    (nodo.*lato.scriviF1)(Sng(N * Sin(d.a / 2.0) * Tan(beta - d.a / 2.0) + N * Cos(d.a / 2.0)));
    (nodo.*lato.scriviF2)(Sng(Div(N * Sin(d.a / 2.0), Cos(beta - d.a / 2.0))));
    if ((nodo.*lato.F1)() < 0.0f || (nodo.*lato.F2)() < 0.0f) return kFacciaTesa;

    // Face 1, the front of the step, meets the grain at a/2; face 2, its floor, at 90 deg - beta.
    Single t = Sng(d.a / 2.0);
    (nodo.*lato.fd1)(Fd(t, d.fc0d, d.fc90d));
    (nodo.*lato.tens1)(Sng(Div((nodo.*lato.F1)(), Div(static_cast<double>(d.tv) * d.b, Cos(d.a / 2.0)))));
    (nodo.*lato.Angolo1)(Gradi(t));

    t = Sng(PiGreco / 2.0 - beta);
    (nodo.*lato.fd2)(Fd(t, d.fc0d, d.fc90d));
    (nodo.*lato.tens2)(Sng(Div((nodo.*lato.F2)(), Div(static_cast<double>(d.b) * t2, Cos(beta)))));
    (nodo.*lato.Angolo2)(Gradi(t));
    return std::nullopt;
}

// A rear step: the whole force N bears on the front of the step, a face tv deep and b wide leaning
// at the angle asse (its area is tv b / cos asse), which meets the grain at g.
struct DenteArretrato {
    Single alfa, g;
    double asse;
    Single tv, b, N, fc0d, fc90d;
    std::optional<Single> teta = std::nullopt;
};

void Dente(_clsNodo& nodo, const Lato& lato, const DenteArretrato d) {
    (nodo.*lato.alfa)(Gradi(d.alfa));
    if (d.teta) nodo.Teta(Gradi(*d.teta));
    (nodo.*lato.scriviF1)(d.N);
    (nodo.*lato.fd1)(Fd(d.g, d.fc0d, d.fc90d));
    (nodo.*lato.tens1)(Sng(Div((nodo.*lato.F1)(), Div(static_cast<double>(d.tv) * d.b, Cos(d.asse)))));
    (nodo.*lato.Angolo1)(Gradi(d.g));
}

// What both tie-beam verifications read before their step, in reading order: the members, then,
// unless the rafter lies flat, the joint's lengths and the rafter's angle.
struct IngressiCatena {
    Single b, h, fc0d, fc90d, N;
    bool piatto;
    Single tv = 0, Lv = 0, La = 0, alfa = 0;
    IngressiCatena(Aste& asta, _clsNodo& nodo)
        : b(asta.Larghezza(1, 2)), h(Mm(asta(2, "Altezza"))), fc0d(asta(1, "Res_Fc0d")),
          fc90d(asta(1, "Res_Fc90d")), N(Newton(asta(2, "SforzoAssiale"))), piatto(asta(2, "Angolo") == 0.0f) {
        if (piatto) return;
        tv = Mm(nodo.tv());
        Lv = Mm(nodo.Lv());
        La = Mm(nodo.LunghezzaAppoggio());
        alfa = Radianti(asta(2, "Angolo"));
    }
};
const QString kPuntonePiatto = QStringLiteral("L'angolo di inclinazione del Puntone risulta =0.");

// What both rafter-and-strut verifications read before their refusal tests, in reading order.
struct IngressiSaetta {
    Single b, h, fc0d, fc90d, tv, N, alfa, teta;
    IngressiSaetta(Aste& asta, _clsNodo& nodo)
        : b(asta.Larghezza(2, 3)), h(Mm(asta(3, "Altezza"))), fc0d(asta(2, "Res_Fc0d")),
          fc90d(asta(2, "Res_Fc90d")), tv(Mm(nodo.tv())), N(Newton(asta(3, "SforzoAssiale"))),
          alfa(Radianti(asta(3, "Angolo"))), teta(AngoloTraPuntoneESaetta(asta)) {}

    // A strut lying flat, or in line with the rafter, leaves no joint to verify.
    std::optional<QString> Rifiuto() const {
        if (alfa == 0.0f) return QStringLiteral("L'angolo di inclinazione della Saetta risulta =0.");
        if (teta == 0.0f) return QStringLiteral("L'angolo tra il Puntone e la Saetta risulta =0.");
        return std::nullopt;
    }
};

// What each side of a king-post verification reads before its step, in reading order: member k
// against the king post (member 2), its height only where the step needs it, then, unless the
// member lies flat, its side's notch depth and the member's angle.
struct IngressiMembro {
    Single b, h, fc0d, fc90d, N;
    bool piatto;
    Single tv = 0, alfa = 0;
    IngressiMembro(Aste& asta, _clsNodo& nodo, const Lato& lato, std::int32_t k, bool conAltezza)
        : b(asta.Larghezza(k, 2)), h(conAltezza ? Mm(asta(k, "Altezza")) : 0.0f), fc0d(asta(2, "Res_Fc0d")),
          fc90d(asta(2, "Res_Fc90d")), N(Newton(asta(k, "SforzoAssiale"))), piatto(asta(k, "Angolo") == 0.0f) {
        if (piatto) return;
        tv = Mm((nodo.*lato.tv)());
        alfa = Radianti(asta(k, "Angolo"));
    }
};

} // namespace

clsGenVerNodi::clsGenVerNodi() : m_Nodi(std::make_shared<Collection>()) { PiGreco = 4.0 * std::atan(1.0); }

clsGenVerNodi::~clsGenVerNodi() = default;

std::shared_ptr<Collection> clsGenVerNodi::Nodi() { return m_Nodi; }
void clsGenVerNodi::Nodi(std::shared_ptr<Collection> value) { m_Nodi = std::move(value); }
std::shared_ptr<Object> clsGenVerNodi::Rich() { return m_Rich; }
void clsGenVerNodi::Rich(std::shared_ptr<Object> value) { m_Rich = std::move(value); }

component::Variant clsGenVerNodi::GetProperty(std::string_view name) {
    if (detail::UgualeSenzaMaiuscole(name, "Nodi")) return std::shared_ptr<Object>(m_Nodi);
    if (detail::UgualeSenzaMaiuscole(name, "Rich")) return m_Rich;
    detail::NonSupportata();
}

void clsGenVerNodi::SetProperty(std::string_view name, const component::Variant& value) {
    if (detail::UgualeSenzaMaiuscole(name, "Nodi")) return Nodi(detail::AsCollection(value));
    if (detail::UgualeSenzaMaiuscole(name, "Rich")) return Rich(component::AsObject(value));
    detail::NonSupportata();
}

std::shared_ptr<_clsNodo> clsGenVerNodi::ApriNodo(Integer nNodo) {
    if (!m_Nodi) OggettoNonImpostato();
    const auto& item = m_Nodi->Item(nNodo);
    auto nodo = std::dynamic_pointer_cast<_clsNodo>(item);
    if (!nodo) {
        if (!item) OggettoNonImpostato();
        platform::Raise(platform::err::TypeMismatch);
    }
    NodoCorr = nodo;
    return nodo;
}

void clsGenVerNodi::Rifiuta(bool& Procedi, const QString& riga) {
    ui::MsgBox(QStringLiteral("Impossibile eseguire Verifica") + QChar(10) + riga, ui::vbOKOnly, kTitolo);
    Procedi = false;
    NodoCorr.reset();
}

void clsGenVerNodi::CreaNodo(std::string& TipoNodo) {
    if (!m_Nodi) OggettoNonImpostato();
    auto nodo = std::make_shared<clsNodo>();
    nodo->TipoNodo(TipoNodo);
    nodo->AsteReg(false);
    m_Nodi->Add(std::move(nodo));
}

void clsGenVerNodi::AggiungiAsta(Integer& nNodo, std::shared_ptr<_clsAsta>& auxAsta) {
    auto aste = ApriNodo(nNodo)->Asta();
    if (!aste) OggettoNonImpostato();
    // An empty place in Asta would only fail later, in whichever verification reads it.
    if (!auxAsta) OggettoNonImpostato();
    aste->Add(auxAsta);
}

void clsGenVerNodi::ModificaAsta(Integer& nNodo, Integer& nAsta, std::shared_ptr<_clsAsta>& auxAsta) {
    auto aste = ApriNodo(nNodo)->Asta();
    if (!aste) OggettoNonImpostato();
    if (nAsta < 1 || nAsta > aste->Count()) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("L'asta N.") + basic::CStr(nAsta) + QStringLiteral(" appartenenete al nodo N.") +
                       basic::CStr(nNodo) + QStringLiteral(" non risulta registrata"),
                   ui::vbOKOnly, kTitolo);
        return;
    }
    struct Rilascia {
        std::shared_ptr<_clsAsta>& r;
        ~Rilascia() { r.reset(); }
    } rilascia{AstaCorr};
    const auto& item = aste->Item(nAsta);
    AstaCorr = std::dynamic_pointer_cast<_clsAsta>(item);
    if (!AstaCorr) {
        if (!item) OggettoNonImpostato();
        platform::Raise(platform::err::TypeMismatch);
    }
    if (!auxAsta) OggettoNonImpostato();
    _clsAsta& da = *auxAsta;
    _clsAsta& a = *AstaCorr;
    // Taglio and Momento stay the registered member's own.
    a.Altezza(da.Altezza());
    a.Angolo(da.Angolo());
    a.area(da.area());
    a.Base(da.Base());
    a.DescrizioneMateriale(da.DescrizioneMateriale());
    a.ModEl_05(da.ModEl_05());
    a.ModEl_0mean(da.ModEl_0mean());
    a.ModEl_90(da.ModEl_90());
    a.ModEl_Gmean(da.ModEl_Gmean());
    a.ModInerzia(da.ModInerzia());
    a.ModResistenza(da.ModResistenza());
    a.NumeroMateriale(da.NumeroMateriale());
    a.Peso(da.Peso());
    a.Res_Fc0k(da.Res_Fc0k());
    a.Res_Fc0d(da.Res_Fc0d());
    a.Res_Fc90k(da.Res_Fc90k());
    a.Res_Fc90d(da.Res_Fc90d());
    a.Res_Fd(da.Res_Fd());
    a.Res_Fmk(da.Res_Fmk());
    a.Res_Ft0k(da.Res_Ft0k());
    a.Res_Ft90k(da.Res_Ft90k());
    a.Res_Fvd(da.Res_Fvd());
    a.Res_Fvk(da.Res_Fvk());
    a.SforzoAssiale(da.SforzoAssiale());
    a.TipoSezione(da.TipoSezione());
}

// Tie beam (member 1) and rafter (member 2), single step.
void clsGenVerNodi::VerNodoCPDS(bool& Procedi, Integer& nNodo) {
    Procedi = true;
    detail::AmbienteFp fp;
    const auto tieni = ApriNodo(nNodo);
    _clsNodo& nodo = *tieni;
    Aste asta(nodo);

    const IngressiCatena c(asta, nodo);
    if (c.piatto) return Rifiuta(Procedi, kPuntonePiatto);
    const Single t1 = Sng(Div(c.h, Sin(c.alfa)));
    if (const auto rifiuto = Dente(nodo, kLatoA,
                                   DenteSemplice{.alfa = c.alfa, .a = c.alfa, .t1 = t1, .tv = c.tv, .b = c.b, .N = c.N,
                                                 .fc0d = c.fc0d, .fc90d = c.fc90d, .asta = "del Puntone"}))
        return Rifiuta(Procedi, *rifiuto);

    nodo.tau(Sng(Div(c.N * Cos(c.alfa), static_cast<double>(c.b) * c.Lv)));
    Appoggio(nodo, asta, c.La, c.h);
    NodoCorr.reset();
}

// Lower rafter (member 1), upper rafter (member 2) and strut (member 3), single step.
void clsGenVerNodi::VerNodoPSDS(bool& Procedi, Integer& nNodo) {
    Procedi = true;
    detail::AmbienteFp fp;
    const auto tieni = ApriNodo(nNodo);
    _clsNodo& nodo = *tieni;
    Aste asta(nodo);

    const IngressiSaetta s(asta, nodo);
    if (const auto rifiuto = s.Rifiuto()) return Rifiuta(Procedi, *rifiuto);

    // The strut pushes the upper rafter along its grain towards the side of the smaller angle
    // between the strut and the rafters, and the step faces that side: psi is the angle between
    // the strut and that rafter, theta itself up to a right angle and its supplement beyond. The
    // split is then the tie-beam joint's, with psi for alpha.
    const Single psi = s.teta <= Sng(PiGreco / 2.0) ? s.teta : Sng(PiGreco - s.teta);
    const Single t1 = Sng(Div(s.h, Sin(PiGreco - s.teta)));
    if (const auto rifiuto = Dente(nodo, kLatoA,
                                   DenteSemplice{.alfa = s.alfa, .a = psi, .t1 = t1, .tv = s.tv, .b = s.b, .N = s.N,
                                                 .fc0d = s.fc0d, .fc90d = s.fc90d, .asta = "della Saetta",
                                                 .teta = s.teta}))
        return Rifiuta(Procedi, *rifiuto);
    NodoCorr.reset();
}

// Left member (1), king post (2), right member (3), single step; each side in turn.
void clsGenVerNodi::VerNodoMPMSDS(bool& Procedi, Integer& nNodo) {
    Procedi = true;
    detail::AmbienteFp fp;
    const auto tieni = ApriNodo(nNodo);
    _clsNodo& nodo = *tieni;
    Aste asta(nodo);

    for (const bool destro : {false, true}) {
        const Lato& lato = destro ? kLatoB : kLatoA;
        const IngressiMembro m(asta, nodo, lato, destro ? 3 : 1, true);
        if (m.piatto)
            return Rifiuta(Procedi, destro ? QStringLiteral("L'angolo di inclinazione del Puntone di Dx risulta =0.")
                                           : QStringLiteral("L'angolo di inclinazione del Puntone di Sx risulta =0."));

        // The notch sees the member against the king post, at the complement of its inclination.
        const Single a1 = Sng(PiGreco / 2.0 - m.alfa);
        const Single t1 = Sng(Div(m.h, Sin(a1)));
        if (const auto rifiuto =
                Dente(nodo, lato,
                      DenteSemplice{.alfa = m.alfa, .a = a1, .t1 = t1, .tv = m.tv, .b = m.b, .N = m.N, .fc0d = m.fc0d,
                                    .fc90d = m.fc90d, .asta = destro ? "del Puntone di Dx" : "del Puntone di Sx"}))
            return Rifiuta(Procedi, *rifiuto);

        // The heel takes the force along the king post: N divided by cos(a1).
        const Single Lv = Mm((nodo.*lato.Lv)());
        (nodo.*lato.tau)(Sng(Div(Div(m.N, Cos(a1)), static_cast<double>(Lv) * m.b)));
    }
    NodoCorr.reset();
}

// Tie beam (member 1) and rafter (member 2), rear step.
void clsGenVerNodi::VerNodoCPDA(bool& Procedi, Integer& nNodo) {
    Procedi = true;
    detail::AmbienteFp fp;
    const auto tieni = ApriNodo(nNodo);
    _clsNodo& nodo = *tieni;
    Aste asta(nodo);

    const IngressiCatena c(asta, nodo);
    if (c.piatto) return Rifiuta(Procedi, kPuntonePiatto);
    Dente(nodo, kLatoA,
          DenteArretrato{.alfa = c.alfa, .g = c.alfa, .asse = c.alfa, .tv = c.tv, .b = c.b, .N = c.N, .fc0d = c.fc0d,
                         .fc90d = c.fc90d});

    nodo.tau(Sng(Div(c.N * Cos(c.alfa), static_cast<double>(c.b) * c.Lv)));
    Appoggio(nodo, asta, c.La, c.h);
    NodoCorr.reset();
}

// Lower rafter (member 1), upper rafter (member 2) and strut (member 3), rear step.
void clsGenVerNodi::VerNodoPSDA(bool& Procedi, Integer& nNodo) {
    Procedi = true;
    detail::AmbienteFp fp;
    const auto tieni = ApriNodo(nNodo);
    _clsNodo& nodo = *tieni;
    Aste asta(nodo);

    const IngressiSaetta s(asta, nodo);
    const auto nodoN = [nNodo] { return QStringLiteral("Nodo N.") + basic::Str(nNodo) + QChar(10); };
    if (const auto rifiuto = s.Rifiuto()) return Rifiuta(Procedi, nodoN() + *rifiuto);

    const Single t1 = Sng(Div(s.h, Sin(PiGreco - s.teta)));

    // The notch may not cut deeper than the strut's height allows at this angle.
    const bool sottoLaVerticale = Sng(PiGreco / 2.0) > s.alfa;
    Single p, q;
    if (sottoLaVerticale) {
        p = Sng(Tan(PiGreco - s.teta));
        q = Sng(Tan(s.teta - PiGreco / 2.0));
    } else {
        p = Sng(Tan(s.teta));
        q = Sng(Tan(PiGreco / 2.0 - s.teta));
    }
    const Single r = Sng(t1 - static_cast<double>(s.tv) * p - static_cast<double>(s.tv) * q);
    if (r < 0.0f) {
        const Single limite = Sng(Div(t1 / 10.0, static_cast<double>(q) + p));
        return Rifiuta(Procedi, nodoN() + QStringLiteral("Per il Tipo di Unione Specificato, ") + QChar(34) +
                                    QStringLiteral("Puntone Saetta a Dente Arretrato") + QChar(34) +
                                    QStringLiteral(" l'intaglio tv deve essere minore di ") +
                                    basic::Format(limite, QStringLiteral("0.00")) + QStringLiteral(" cm."));
    }

    // The face meets the grain at theta below the vertical and at its supplement beyond.
    const Single g = sottoLaVerticale ? s.teta : Sng(PiGreco - s.teta);
    Dente(nodo, kLatoA,
          DenteArretrato{.alfa = s.alfa, .g = g, .asse = s.teta / 2.0, .tv = s.tv, .b = s.b, .N = s.N, .fc0d = s.fc0d,
                         .fc90d = s.fc90d, .teta = s.teta});
    NodoCorr.reset();
}

// Left member (1), king post (2), right member (3), each in a rear step.
void clsGenVerNodi::VerNodoMPMSDA(bool& Procedi, Integer& nNodo) {
    Procedi = true;
    detail::AmbienteFp fp;
    const auto tieni = ApriNodo(nNodo);
    _clsNodo& nodo = *tieni;
    Aste asta(nodo);

    for (const bool destro : {false, true}) {
        const Lato& lato = destro ? kLatoB : kLatoA;
        const IngressiMembro m(asta, nodo, lato, destro ? 3 : 1, false);
        if (m.piatto)
            return Rifiuta(Procedi, destro ? QStringLiteral("L'angolo di inclinazione dell'Asta di Dx risulta =0.")
                                           : QStringLiteral("L'angolo di inclinazione dell'Asta di Sx risulta =0."));
        Dente(nodo, lato,
              DenteArretrato{.alfa = m.alfa, .g = m.alfa, .asse = m.alfa, .tv = m.tv, .b = m.b, .N = m.N,
                             .fc0d = m.fc0d, .fc90d = m.fc90d});
    }
    NodoCorr.reset();
}

} // namespace QOR_TRBNS18
