// The six verifications, driven by tables: worked examples and edge cases with the results each
// writes, refusals with their messages, and the inputs that end in an error.
#include "Calcolo.h"
#include "Locale.h"
#include "Motore.h"
#include "Spie.h"

#include <gtest/gtest.h>
#include "ScriptedUi.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace motore;
using testing_support::Call;
using testing_support::LocaleGuard;
using testing_support::ScriptedUi;

namespace {

using Verifica = void (_clsGenVerNodi::*)(bool&, Integer&);
// Pointers to the six verifications. Each takes procedi and the joint number by reference, and the
// tables below pick one per case.
const Verifica CPDS = &_clsGenVerNodi::VerNodoCPDS;
const Verifica PSDS = &_clsGenVerNodi::VerNodoPSDS;
const Verifica MPMSDS = &_clsGenVerNodi::VerNodoMPMSDS;
const Verifica CPDA = &_clsGenVerNodi::VerNodoCPDA;
const Verifica PSDA = &_clsGenVerNodi::VerNodoPSDA;
const Verifica MPMSDA = &_clsGenVerNodi::VerNodoMPMSDA;

// A joint's inputs. A field left at 0 is an input not given, which some verifications treat as
// leaving out their bearing check.
struct Ingressi {
    float tv = 0, Lv = 0, tvB = 0, LvB = 0, ReazioneY = 0, LunghezzaAppoggio = 0;
};

// One result by property name, with its expected value to four significant figures.
struct Atteso {
    const char* nome;
    double valore;
};

// Every result is set to this before a run. A result that still holds it afterwards was not
// written by the verification.
constexpr float kIntatto = -777.0f;

// The worked examples' members.
const DatiAsta kCatena{.Base = 20, .Altezza = 24, .Res_Fc0d = 12.6f, .Res_Fc90d = 1.5f};
// For the two-member joints, the member at position 1 is the tie beam and the one at position 2 is
// the rafter. The tie beam gives Base and the design strengths, the rafter its section, axial
// force and angle.
const DatiAsta kPuntone{.Base = 16, .Altezza = 20, .SforzoAssiale = -60, .Angolo = 30};
const Ingressi kNodoCP{.tv = 4, .Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 20};

// For the rafter-and-strut joints only the lower rafter's Angolo is set. With the strut at 45,
// theta = 180 - lower - strut is 75 for 60 and 105 for 30; the strut at 100 on a 30 rafter gives
// theta 50.
const DatiAsta kPuntoneInf60{.Angolo = 60};
const DatiAsta kPuntoneInf30{.Angolo = 30};
const DatiAsta kPuntoneSup{.Base = 16, .Res_Fc0d = 12.6f, .Res_Fc90d = 1.5f};
const DatiAsta kSaetta{.Base = 14, .Altezza = 16, .SforzoAssiale = -20, .Angolo = 45};
const DatiAsta kSaetta100{.Base = 14, .Altezza = 16, .SforzoAssiale = -20, .Angolo = 100};

// The king-post joint's three members: left member, post, right member. The post supplies the
// strengths, and each side its own section, force and angle.
const DatiAsta kSinistra{.Base = 16, .Altezza = 20, .SforzoAssiale = -30, .Angolo = 30};
const DatiAsta kMonaco{.Base = 16, .Res_Fc0d = 12.6f, .Res_Fc90d = 1.5f};
const DatiAsta kDestra{.Base = 14, .Altezza = 18, .SforzoAssiale = -25, .Angolo = 35};
const Ingressi kNodoMP{.tv = 3, .Lv = 20, .tvB = 3, .LvB = 20};

// Joins two expected lists and keeps their order. The order test compares the write order against
// this concatenation, so prefixes shared by several cases must come first.
template <class T> std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The results every CPDS case writes, in write order, up to tau. The bearing results, LAppEfficace
// and tens3, are appended only for cases that give both ReazioneY and LunghezzaAppoggio.
const std::vector<Atteso> kCPDSfinoATau = {{"alfa", 30},     {"beta", 5.867},    {"F1", 55460},   {"F2", 15730},
                                           {"fd1", 8.424},   {"tens1", 8.370},   {"Angolo1", 15}, {"fd2", 1.514},
                                           {"tens2", 0.2512}, {"Angolo2", 84.13}, {"tau", 1.083}};
const std::vector<Atteso> kPSDS75 = {{"alfa", 45}, {"beta", 11.88}, {"Teta", 75}};
const std::vector<Atteso> kPSDS105 = {{"alfa", 45}, {"beta", 11.88}, {"Teta", 105}};
// Face results shared by the theta 75 and theta 105 cases, since a theta and its supplement give
// one split.
const std::vector<Atteso> kPSDSfacce = {{"F1", 10030},  {"F2", 13500},     {"fd1", 3.367},
                                        {"tens1", 1.894}, {"Angolo1", 37.5}, {"fd2", 1.558},
                                        {"tens2", 0.6618}, {"Angolo2", 78.12}};
const std::vector<Atteso> kMPMSDSsinistra = {{"alfa", 30},     {"beta", 7.994},   {"F1", 19920},   {"F2", 16180},
                                             {"fd1", 4.421},   {"tens1", 3.594},  {"Angolo1", 30}, {"fd2", 1.526},
                                             {"tens2", 0.4688}, {"Angolo2", 82.01}, {"tau", 1.875}};
const std::vector<Atteso> kMPMSDSdestra = {{"alfaB", 35},     {"betaB", 8.361},   {"F1B", 18170},    {"F2B", 12220},
                                           {"fd1B", 4.888},   {"tens1B", 3.837},  {"Angolo1B", 27.5}, {"fd2B", 1.528},
                                           {"tens2B", 0.4230}, {"Angolo2B", 81.64}, {"tauB", 1.557}};
// The setback-notch verification writes fewer results than CPDS: no beta, no F2 and no second
// face. F1 is the rafter's force magnitude times 1000, so -60 gives 60000.
const std::vector<Atteso> kCPDAfinoATau = {{"alfa", 30},     {"F1", 60000},    {"fd1", 4.421},
                                           {"tens1", 8.119}, {"Angolo1", 30}, {"tau", 1.083}};
const std::vector<Atteso> kMPMSDAsinistra = {
    {"alfa", 30}, {"F1", 30000}, {"fd1", 4.421}, {"tens1", 5.413}, {"Angolo1", 30}};

// A member like d but for one value.
DatiAsta Con(DatiAsta d, float DatiAsta::*campo, float valore) {
    d.*campo = valore;
    return d;
}

// Four significant figures, as the worked examples are rounded.
bool QuattroCifre(double vero, double atteso) {
    // An expected 0 has no fourth figure, so it is checked against a fixed 1e-6.
    if (atteso == 0) return std::fabs(vero) < 1e-6;
    // The unit of the fourth significant figure. For 8.424, floor(log10) is 0 and the unit is
    // 0.001, so the tolerance is ±0.0005. For 55460 the unit is 10, so it is ±5. The factor 1.0001
    // keeps a value that sits exactly on the half-unit from failing through the double arithmetic.
    const double unita = std::pow(10.0, std::floor(std::log10(std::fabs(atteso))) - 3);
    return std::fabs(vero - atteso) <= 0.5 * unita * 1.0001;
}

// A registry whose joint 2 has these members and inputs, every result set to kIntatto. Joint 1 is
// there so that a verification has to pick the right one.
struct Banco {
    // Each Banco makes its own registry, so no case sees another's joints.
    std::shared_ptr<_clsGenVerNodi> reg = NuovoRegistro();
    std::shared_ptr<_clsNodo> nodo;
    Integer n = 0;

    Banco(const std::vector<DatiAsta>& aste, const Ingressi& in) {
        // Joint 1 is filled with the CPDS worked members first. CreaNodo therefore makes joint 2,
        // which is why n is set to 2 and not read back.
        Registra(*reg, {kCatena, kPuntone});
        std::string tipo = "Nodo";
        reg->CreaNodo(tipo);
        n = 2;
        for (const auto& d : aste) {
            // Asta builds a member object from the DatiAsta fields, and AggiungiAsta stores it at
            // the next position of joint 2.
            auto a = Asta(d);
            reg->AggiungiAsta(n, a);
        }
        nodo = Nodo(*reg, n);
        nodo->tv(in.tv);
        nodo->Lv(in.Lv);
        nodo->tvB(in.tvB);
        nodo->LvB(in.LvB);
        nodo->ReazioneY(in.ReazioneY);
        nodo->LunghezzaAppoggio(in.LunghezzaAppoggio);
        // The sentinel goes in after the inputs, by name and for every result. It is never applied
        // to inputs, which the verifications must read as given.
        for (const char* r : kRisultati) nodo->SetProperty(r, kIntatto);
    }

    float Valore(const char* nome) const { return component::AsSingle(nodo->GetProperty(nome)); }

    // Exactly the named results were written.
    void ControllaScritti(const std::set<std::string>& scritti) const {
        // Each result is checked both ways. A name in the set must have left the sentinel, and
        // every other result must still hold it.
        for (const char* r : kRisultati) {
            if (scritti.count(r))
                EXPECT_NE(Valore(r), kIntatto) << r << " should have been written";
            else
                EXPECT_EQ(Valore(r), kIntatto) << r << " should have kept its value";
        }
        // Every expected name must be a real result. A misspelt name would otherwise match no
        // entry of kRisultati and pass unchecked.
        for (const auto& s : scritti)
            EXPECT_TRUE(std::find_if(std::begin(kRisultati), std::end(kRisultati), [&](const char* r) {
                            return s == r;
                        }) != std::end(kRisultati))
                << s;
        // The first joint is never touched.
        EXPECT_EQ(Nodo(*reg, 1)->tens1(), 0.0f);
    }
};

// The written-results set of an expected list, order dropped.
std::set<std::string> Nomi(const std::vector<Atteso>& v) {
    std::set<std::string> s;
    for (const auto& a : v) s.insert(a.nome);
    return s;
}

// ---------------------------------------------------------------------------------------------

struct Esempio {
    // One worked case: the verification, the members in position order, the joint's inputs and the
    // results it must write, in the order it writes them.
    const char* nome;
    Verifica verifica;
    std::vector<DatiAsta> aste;
    Ingressi nodo;
    std::vector<Atteso> risultati; // exactly the results written
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const Esempio& e) { return os << e.nome; }

// In the bearing cases, tens3 matches ReazioneY times 1000 over the tie beam's Base in mm times
// LAppEfficace. For example, 40000 / (200 × 266.7) = 0.75, 40000 / (200 × 450) = 0.4444 and 40000
// / (200 × 401) = 0.4988. A ReazioneY of -40 gives the same 0.75, since its sign is ignored. The
// setback cases' F1 is the force magnitude times 1000: the strut's -20 gives 20000, and the king
// post's -30 and -25 give 30000 and 25000.
const Esempio kEsempi[] = {
    {"CPDS_tie_beam_and_rafter", CPDS, {kCatena, kPuntone}, kNodoCP,
     kCPDSfinoATau + std::vector<Atteso>{{"LAppEfficace", 266.7}, {"tens3", 0.75}}},
    {"CPDS_bearing_45cm", CPDS, {kCatena, kPuntone}, {.tv = 4, .Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 45},
     kCPDSfinoATau + std::vector<Atteso>{{"LAppEfficace", 450}, {"tens3", 0.4444}}},
    {"CPDS_bearing_10cm", CPDS, {kCatena, kPuntone}, {.tv = 4, .Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 10},
     kCPDSfinoATau + std::vector<Atteso>{{"LAppEfficace", 166.7}, {"tens3", 1.2}}},
    // 400 mm: 2*La does not lower it, La + h/3 is larger.
    {"CPDS_bearing_exactly_400mm", CPDS, {kCatena, kPuntone},
     {.tv = 4, .Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 40},
     kCPDSfinoATau + std::vector<Atteso>{{"LAppEfficace", 400}, {"tens3", 0.5}}},
    // Above 400 mm the length itself, though 400 would be smaller.
    {"CPDS_bearing_401mm", CPDS, {kCatena, kPuntone}, {.tv = 4, .Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 40.1f},
     kCPDSfinoATau + std::vector<Atteso>{{"LAppEfficace", 401}, {"tens3", 0.4988}}},
    {"CPDS_reaction_sign_ignored", CPDS, {kCatena, kPuntone},
     {.tv = 4, .Lv = 30, .ReazioneY = -40, .LunghezzaAppoggio = 20},
     kCPDSfinoATau + std::vector<Atteso>{{"LAppEfficace", 266.7}, {"tens3", 0.75}}},
    {"CPDS_no_reaction_keeps_bearing_results", CPDS, {kCatena, kPuntone}, {.tv = 4, .Lv = 30, .LunghezzaAppoggio = 20},
     kCPDSfinoATau},
    {"CPDS_no_bearing_length_keeps_bearing_results", CPDS, {kCatena, kPuntone}, {.tv = 4, .Lv = 30, .ReazioneY = 40},
     kCPDSfinoATau},
    // The step faces the lower rafter beyond a right angle between strut and lower rafter: theta
    // and its supplement give one split. Face 1 meets the grain at psi/2, face 2 at 90 deg - beta.
    {"PSDS_theta_75", PSDS, {kPuntoneInf60, kPuntoneSup, kSaetta}, {.tv = 3}, kPSDS75 + kPSDSfacce},
    {"PSDS_theta_105_as_its_supplement", PSDS, {kPuntoneInf30, kPuntoneSup, kSaetta}, {.tv = 3},
     kPSDS105 + kPSDSfacce},
    // C24 throughout, theta 103: face 1 carries 2.204 against 2.172 at 38.5 deg.
    {"PSDS_C24_face_1_fails", PSDS,
     {{.Angolo = 27}, {.Base = 16, .Altezza = 20, .Res_Fc0d = 8.4f, .Res_Fc90d = 1},
      {.Base = 14, .Altezza = 16, .SforzoAssiale = -25, .Angolo = 50}},
     {.tv = 3},
     {{"alfa", 50}, {"beta", 12.07}, {"Teta", 103}, {"F1", 11830}, {"F2", 17380}, {"fd1", 2.172},
      {"tens1", 2.204}, {"Angolo1", 38.5}, {"fd2", 1.040}, {"tens2", 0.8650}, {"Angolo2", 77.93}}},
    {"MPMSDS_king_post", MPMSDS, {kSinistra, kMonaco, kDestra}, kNodoMP, kMPMSDSsinistra + kMPMSDSdestra},
    {"CPDA_tie_beam_and_rafter", CPDA, {kCatena, kPuntone}, kNodoCP,
     kCPDAfinoATau + std::vector<Atteso>{{"LAppEfficace", 266.7}, {"tens3", 0.75}}},
    {"CPDA_bearing_401mm", CPDA, {kCatena, kPuntone}, {.tv = 4, .Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 40.1f},
     kCPDAfinoATau + std::vector<Atteso>{{"LAppEfficace", 401}, {"tens3", 0.4988}}},
    {"CPDA_no_reaction_keeps_bearing_results", CPDA, {kCatena, kPuntone}, {.tv = 4, .Lv = 30, .LunghezzaAppoggio = 20},
     kCPDAfinoATau},
    {"PSDA_strut_below_90", PSDA, {kPuntoneInf30, kPuntoneSup, kSaetta}, {.tv = 3},
     {{"alfa", 45}, {"Teta", 105}, {"F1", 20000}, {"fd1", 1.594}, {"tens1", 2.899}, {"Angolo1", 105}}},
    {"PSDA_theta_75_any_depth", PSDA, {kPuntoneInf60, kPuntoneSup, kSaetta}, {.tv = 3},
     {{"alfa", 45}, {"Teta", 75}, {"F1", 20000}, {"fd1", 1.594}, {"tens1", 3.778}, {"Angolo1", 75}}},
    {"PSDA_strut_at_100", PSDA, {kPuntoneInf30, kPuntoneSup, kSaetta100}, {.tv = 3},
     {{"alfa", 100}, {"Teta", 50}, {"F1", 20000}, {"fd1", 2.358}, {"tens1", 4.316}, {"Angolo1", 130}}},
    {"MPMSDA_king_post", MPMSDA, {kSinistra, kMonaco, kDestra}, {.tv = 3, .tvB = 3},
     kMPMSDAsinistra + std::vector<Atteso>{
                           {"alfaB", 35}, {"F1B", 25000}, {"fd1B", 3.669}, {"tens1B", 4.876}, {"Angolo1B", 35}}},
    // The right side depends on the right member alone.
    {"MPMSDA_left_force_changes_left_only", MPMSDA,
     {{.Base = 16, .SforzoAssiale = -60, .Angolo = 30}, kMonaco, kDestra}, {.tv = 3, .tvB = 3},
     {{"alfa", 30}, {"F1", 60000}, {"fd1", 4.421}, {"tens1", 10.83}, {"Angolo1", 30},
      {"alfaB", 35}, {"F1B", 25000}, {"fd1B", 3.669}, {"tens1B", 4.876}, {"Angolo1B", 35}}},
};

class Esempi : public ::testing::TestWithParam<Esempio> {};

// procedi starts false, so a run that never sets it true fails. A worked case must show no beep or
// box, and must write exactly its listed results to four figures.
TEST_P(Esempi, WriteExactlyTheirResults) {
    const Esempio& e = GetParam();
    ScriptedUi ui;
    Banco banco(e.aste, e.nodo);
    bool procedi = false;
    ((*banco.reg).*e.verifica)(procedi, banco.n);
    EXPECT_TRUE(procedi);
    EXPECT_TRUE(ui.calls().empty());
    for (const auto& a : e.risultati)
        EXPECT_TRUE(QuattroCifre(banco.Valore(a.nome), a.valore))
            << a.nome << " = " << banco.Valore(a.nome) << ", expected " << a.valore;
    banco.ControllaScritti(Nomi(e.risultati));

    // A second run overwrites the same results with the same values.
    ((*banco.reg).*e.verifica)(procedi, banco.n);
    EXPECT_TRUE(procedi);
    for (const auto& a : e.risultati) EXPECT_TRUE(QuattroCifre(banco.Valore(a.nome), a.valore)) << a.nome;
}

// The joint's own values go through its fixed table, and the results are written in their order.
TEST_P(Esempi, WriteTheirResultsInOrderThroughTheFixedTable) {
    const Esempio& e = GetParam();
    ScriptedUi ui;
    auto reg = NuovoRegistro();
    auto vero = NuovoNodo();
    // The members go straight into the real joint's collection, since this joint is never made by
    // CreaNodo.
    for (const auto& d : e.aste) vero->Asta()->Add(Asta(d));
    // The spy is placed alone in a fresh Nodi, so it becomes joint 1 of the registry.
    auto spia = std::make_shared<Spia>(vero);
    spia->tv(e.nodo.tv);
    spia->Lv(e.nodo.Lv);
    spia->tvB(e.nodo.tvB);
    spia->LvB(e.nodo.LvB);
    spia->ReazioneY(e.nodo.ReazioneY);
    spia->LunghezzaAppoggio(e.nodo.LunghezzaAppoggio);
    // The input writes above went through the spy too. Clearing the log leaves only what the
    // verification writes.
    spia->scritti.clear();
    auto nodi = std::make_shared<component::Collection>();
    nodi->Add(spia);
    reg->Nodi(nodi);
    bool procedi = false;
    Integer uno = 1;
    ((*reg).*e.verifica)(procedi, uno);
    EXPECT_TRUE(procedi);
    std::vector<std::string> attesi;
    for (const auto& a : e.risultati) attesi.push_back(a.nome);
    // The spy must log exactly the expected names in table order, and perNome 0 shows the
    // verification never used GetProperty or SetProperty on the joint.
    EXPECT_EQ(spia->scritti, attesi);
    EXPECT_EQ(spia->perNome, 0);
}

// Each case is instantiated under its own name, which gtest shows in its report.
INSTANTIATE_TEST_SUITE_P(Verifiche, Esempi, ::testing::ValuesIn(kEsempi),
                         [](const auto& info) { return std::string(info.param.nome); });

// The rafter-and-strut split over the whole range of theta: the step faces the side the strut
// pushes, so theta and its supplement give the same joint, the split runs on smoothly through a
// right angle, and no face is ever pulled.
TEST(Verifiche, RafterAndStrutSplitIsOneForEveryTheta) {
    ScriptedUi ui;
    // The results a theta and its supplement must share. Teta and alfa are left out: Teta must
    // read as given, and alfa follows the strut's angle.
    const char* const uguali[] = {"beta", "F1", "F2", "fd1", "tens1", "Angolo1", "fd2", "tens2", "Angolo2"};
    // theta = 180 - lower rafter - strut, with the strut at 45 deg.
    const auto verifica = [](float teta, float tv) {
        // With the strut at 45, a lower rafter at 135 - theta gives theta. Theta 10 means a rafter
        // at 125, and its supplement 170 means one at -35.
        auto b = std::make_unique<Banco>(
            std::vector<DatiAsta>{{.Angolo = 135 - teta}, kPuntoneSup, kSaetta}, Ingressi{.tv = tv});
        bool procedi = false;
        b->reg->VerNodoPSDS(procedi, b->n);
        return std::make_pair(std::move(b), procedi);
    };
    // Relative closeness: the difference is measured against the larger magnitude of the two, so
    // values near zero are not held to an absolute bound.
    const auto vicini = [](double a, double b, double relativo) {
        return std::fabs(a - b) <= relativo * std::max(std::fabs(a), std::fabs(b));
    };
    for (const float tv : {0.5f, 3.0f, 6.0f}) {
        // Theta runs 10, 11, ... 90 in float; whole numbers this small stay exact, so the
        // supplement 180 - theta is exact too.
        for (float teta = 10; teta <= 90; teta += 1) {
            const auto [stretto, ok1] = verifica(teta, tv);
            const auto [supplemento, ok2] = verifica(180 - teta, tv);
            ASSERT_TRUE(ok1 && ok2) << "theta " << teta << ", tv " << tv;
            // The supplement's Teta is reported as 180 - theta, not folded back onto theta.
            EXPECT_FLOAT_EQ(supplemento->Valore("Teta"), 180 - teta);
            for (const char* r : uguali)
                EXPECT_TRUE(vicini(stretto->Valore(r), supplemento->Valore(r), 1e-5))
                    << r << " at theta " << teta << " and " << 180 - teta << ", tv " << tv << ": "
                    << stretto->Valore(r) << " against " << supplemento->Valore(r);
            // Neither face force may come out negative on either side.
            for (const auto* b : {stretto.get(), supplemento.get()}) {
                EXPECT_GE(b->Valore("F1"), 0) << "theta " << teta;
                EXPECT_GE(b->Valore("F2"), 0) << "theta " << teta;
            }
        }
        // 89.9 and 90.1 straddle the right angle. Their inputs differ by 0.2 degree, so a looser
        // 5e-3 allows for real change while still catching a jump.
        const auto [sotto, ok1] = verifica(89.9f, tv);
        const auto [sopra, ok2] = verifica(90.1f, tv);
        ASSERT_TRUE(ok1 && ok2);
        for (const char* r : uguali)
            EXPECT_TRUE(vicini(sotto->Valore(r), sopra->Valore(r), 5e-3))
                << r << " jumps across 90 deg: " << sotto->Valore(r) << " against " << sopra->Valore(r);
    }
    EXPECT_TRUE(ui.calls().empty());
}

// ---------------------------------------------------------------------------------------------

struct Rifiuto {
    // A refusal case: the one message expected, and the results already written when it stops.
    const char* nome;
    Verifica verifica;
    std::vector<DatiAsta> aste;
    Ingressi nodo;
    const char* messaggio;
    std::set<std::string> scritti;
};

std::ostream& operator<<(std::ostream& os, const Rifiuto& r) { return os << r.nome; }

// Zero angles, and a lower rafter at 135 under the 45 strut, which puts the angle between rafter
// and strut at 0.
const DatiAsta kPuntoneZero{.Base = 16, .Altezza = 20, .SforzoAssiale = -60, .Angolo = 0};
const DatiAsta kSaettaZero{.Base = 14, .Altezza = 16, .SforzoAssiale = -20, .Angolo = 0};
const DatiAsta kPuntoneInf135{.Angolo = 135};
const DatiAsta kSinistraZero{.Base = 16, .Altezza = 20, .SforzoAssiale = -30, .Angolo = 0};
const DatiAsta kDestraZero{.Base = 14, .Altezza = 18, .SforzoAssiale = -25, .Angolo = 0};

// Refusals on the right side come after the left side is finished, so those cases expect the left
// side's results to be written already. The PSDA texts carry the joint's number, here 2. The notch
// limit is printed with the decimal separator of the locale set.
const Rifiuto kRifiuti[] = {
    {"CPDS_rafter_angle_0", CPDS, {kCatena, kPuntoneZero}, kNodoCP,
     "Impossibile eseguire Verifica\nL'angolo di inclinazione del Puntone risulta =0.", {}},
    {"PSDS_strut_angle_0", PSDS, {kPuntoneInf30, kPuntoneSup, kSaettaZero}, {.tv = 3},
     "Impossibile eseguire Verifica\nL'angolo di inclinazione della Saetta risulta =0.", {}},
    {"PSDS_angles_add_to_180", PSDS, {kPuntoneInf135, kPuntoneSup, kSaetta}, {.tv = 3},
     "Impossibile eseguire Verifica\nL'angolo tra il Puntone e la Saetta risulta =0.", {}},
    {"MPMSDS_left_angle_0", MPMSDS, {kSinistraZero, kMonaco, kDestra}, kNodoMP,
     "Impossibile eseguire Verifica\nL'angolo di inclinazione del Puntone di Sx risulta =0.", {}},
    {"MPMSDS_right_angle_0_after_left_side", MPMSDS, {kSinistra, kMonaco, kDestraZero}, kNodoMP,
     "Impossibile eseguire Verifica\nL'angolo di inclinazione del Puntone di Dx risulta =0.",
     Nomi(kMPMSDSsinistra)},
    // A rafter typed at 125 deg: the split would pull the front face open.
    {"CPDS_rafter_past_the_vertical", CPDS, {kCatena, Con(kPuntone, &DatiAsta::Angolo, 125)}, kNodoCP,
     "Impossibile eseguire Verifica\nLa geometria del nodo non è ammissibile: una faccia dell'Intaglio "
     "risulterebbe tesa.",
     {"alfa", "beta", "F1", "F2"}},
    // A 10 cm rafter at 80 deg on a 40 cm tie beam: tv 19 passes the tie beam's half height but
    // cuts away the rafter's whole end face.
    {"CPDS_notch_deeper_than_the_rafter", CPDS,
     {Con(kCatena, &DatiAsta::Altezza, 40), {.Base = 16, .Altezza = 10, .SforzoAssiale = -60, .Angolo = 80}},
     {.tv = 19, .Lv = 30}, "Impossibile eseguire Verifica\nL'Intaglio tv è troppo profondo per l'Altezza del Puntone.",
     {}},
    {"PSDS_notch_deeper_than_the_strut", PSDS, {kPuntoneInf60, kPuntoneSup, Con(kSaetta, &DatiAsta::Altezza, 2)},
     {.tv = 3}, "Impossibile eseguire Verifica\nL'Intaglio tv è troppo profondo per l'Altezza della Saetta.", {}},
    // Angles adding up to more than 180 deg leave theta negative: no joint to verify.
    {"PSDS_angles_past_180", PSDS, {{.Angolo = 150}, kPuntoneSup, kSaetta}, {.tv = 3},
     "Impossibile eseguire Verifica\nL'Intaglio tv è troppo profondo per l'Altezza della Saetta.", {}},
    {"MPMSDS_right_member_past_the_vertical", MPMSDS, {kSinistra, kMonaco, Con(kDestra, &DatiAsta::Angolo, 95)},
     kNodoMP, "Impossibile eseguire Verifica\nL'Intaglio tv è troppo profondo per l'Altezza del Puntone di Dx.",
     Nomi(kMPMSDSsinistra)},
    {"MPMSDS_left_member_leaning_away", MPMSDS, {Con(kSinistra, &DatiAsta::Angolo, -60), kMonaco, kDestra}, kNodoMP,
     "Impossibile eseguire Verifica\nLa geometria del nodo non è ammissibile: una faccia dell'Intaglio "
     "risulterebbe tesa.",
     {"alfa", "beta", "F1", "F2"}},
    {"CPDA_rafter_angle_0", CPDA, {kCatena, kPuntoneZero}, kNodoCP,
     "Impossibile eseguire Verifica\nL'angolo di inclinazione del Puntone risulta =0.", {}},
    {"PSDA_strut_angle_0", PSDA, {kPuntoneInf30, kPuntoneSup, kSaettaZero}, {.tv = 3},
     "Impossibile eseguire Verifica\nNodo N. 2\nL'angolo di inclinazione della Saetta risulta =0.", {}},
    {"PSDA_angles_add_to_180", PSDA, {kPuntoneInf135, kPuntoneSup, kSaetta}, {.tv = 3},
     "Impossibile eseguire Verifica\nNodo N. 2\nL'angolo tra il Puntone e la Saetta risulta =0.", {}},
    {"PSDA_notch_too_deep", PSDA, {kPuntoneInf30, kPuntoneSup, kSaetta}, {.tv = 5},
     "Impossibile eseguire Verifica\nNodo N. 2\nPer il Tipo di Unione Specificato, \"Puntone Saetta a Dente "
     "Arretrato\" l'intaglio tv deve essere minore di 4,14 cm.",
     {}},
    {"PSDA_notch_too_deep_strut_at_100", PSDA, {kPuntoneInf30, kPuntoneSup, kSaetta100}, {.tv = 12},
     "Impossibile eseguire Verifica\nNodo N. 2\nPer il Tipo di Unione Specificato, \"Puntone Saetta a Dente "
     "Arretrato\" l'intaglio tv deve essere minore di 10,28 cm.",
     {}},
    {"MPMSDA_left_angle_0", MPMSDA, {kSinistraZero, kMonaco, kDestra}, {.tv = 3, .tvB = 3},
     "Impossibile eseguire Verifica\nL'angolo di inclinazione dell'Asta di Sx risulta =0.", {}},
    {"MPMSDA_right_angle_0_after_left_side", MPMSDA, {kSinistra, kMonaco, kDestraZero}, {.tv = 3, .tvB = 3},
     "Impossibile eseguire Verifica\nL'angolo di inclinazione dell'Asta di Dx risulta =0.",
     Nomi(kMPMSDAsinistra)},
};

class Rifiuti : public ::testing::TestWithParam<Rifiuto> {
protected:
    // Every refusal case runs under the Italian locale held by this guard, which gives 4,14 and
    // 10,28 in the texts.
    LocaleGuard italiano{LocaleGuard::italian()}; // the notch limits carry a decimal comma
};

// procedi starts true so the test can see the verification turn it false. A refusal is one box and
// nothing else: no beep, unlike a bad member position in ModificaAsta.
TEST_P(Rifiuti, ShowOneMessageAndStopWithProcediFalse) {
    const Rifiuto& r = GetParam();
    ScriptedUi ui;
    Banco banco(r.aste, r.nodo);
    bool procedi = true;
    ((*banco.reg).*r.verifica)(procedi, banco.n);
    EXPECT_FALSE(procedi);
    ASSERT_EQ(ui.calls().size(), 1u);
    const Call& box = ui.calls()[0];
    EXPECT_EQ(box.kind, Call::MsgBox);
    EXPECT_EQ(box.prompt, QString::fromUtf8(r.messaggio));
    EXPECT_EQ(box.style, ui::vbOKOnly);
    EXPECT_EQ(box.title, QStringLiteral("QOR_TRBNS18"));
    banco.ControllaScritti(r.scritti);
}

INSTANTIATE_TEST_SUITE_P(Verifiche, Rifiuti, ::testing::ValuesIn(kRifiuti),
                         [](const auto& info) { return std::string(info.param.nome); });

// Under the English locale the same limit is printed 4.14, so the separator comes from the locale
// and not from the text.
TEST(Verifiche, NotchLimitFollowsTheUsersDecimalSeparator) {
    LocaleGuard inglese(LocaleGuard::english());
    ScriptedUi ui;
    Banco banco({kPuntoneInf30, kPuntoneSup, kSaetta}, {.tv = 5});
    bool procedi = true;
    banco.reg->VerNodoPSDA(procedi, banco.n);
    EXPECT_FALSE(procedi);
    ASSERT_EQ(ui.msgBoxes().size(), 1u);
    EXPECT_TRUE(ui.msgBoxes()[0].prompt.endsWith(QStringLiteral(" l'intaglio tv deve essere minore di 4.14 cm.")))
        << ui.msgBoxes()[0].prompt.toStdString();
}

// ---------------------------------------------------------------------------------------------

struct Errore {
    // An error case: the verification, the members and inputs, the number raised, the results
    // written before it, and the joint number passed.
    const char* nome;
    Verifica verifica;
    std::vector<DatiAsta> aste;
    Ingressi nodo;
    long numero;
    std::set<std::string> scritti;
    // Joint 2 unless a case passes 0 or 3, which lie outside the two joints Banco makes.
    Integer nNodo = 2;
};

std::ostream& operator<<(std::ostream& os, const Errore& e) { return os << e.nome; }

// Results CPDS has written when it stops before fd1 or before tens1. The cases below reuse these
// sets to pin where the run stops.
const std::set<std::string> kCPDSprimaDiFd1 = {"alfa", "beta", "F1", "F2"};
const std::set<std::string> kCPDSprimaDiTens1 = {"alfa", "beta", "F1", "F2", "fd1"};
// Union of two result sets, used to add a side's partial results to the other side's full ones.
std::set<std::string> Piu(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// A joint number outside Nodi raises 9 before any write. So do too few members, except for the
// king post, whose missing right member is met only after the left side has written everything. A
// tv of 0 raises 11, or 5 when the rafter's force is also 0. A force of -3e38 raises 6 before any
// result is written.
const Errore kErrori[] = {
    {"CPDS_joint_0", CPDS, {kCatena, kPuntone}, kNodoCP, 9, {}, 0},
    {"CPDS_joint_past_the_last", CPDS, {kCatena, kPuntone}, kNodoCP, 9, {}, 3},
    {"PSDS_joint_0", PSDS, {kPuntoneInf60, kPuntoneSup, kSaetta}, {.tv = 3}, 9, {}, 0},
    {"MPMSDS_joint_past_the_last", MPMSDS, {kSinistra, kMonaco, kDestra}, kNodoMP, 9, {}, 3},
    {"CPDA_joint_0", CPDA, {kCatena, kPuntone}, kNodoCP, 9, {}, 0},
    {"PSDA_joint_past_the_last", PSDA, {kPuntoneInf30, kPuntoneSup, kSaetta}, {.tv = 3}, 9, {}, 3},
    {"MPMSDA_joint_0", MPMSDA, {kSinistra, kMonaco, kDestra}, kNodoMP, 9, {}, 0},
    {"CPDS_one_member", CPDS, {kCatena}, kNodoCP, 9, {}},
    {"PSDS_two_members", PSDS, {kPuntoneInf60, kPuntoneSup}, {.tv = 3}, 9, {}},
    {"PSDA_two_members", PSDA, {kPuntoneInf60, kPuntoneSup}, {.tv = 3}, 9, {}},
    {"MPMSDS_two_members_after_left_side", MPMSDS, {kSinistra, kMonaco}, kNodoMP, 9, Nomi(kMPMSDSsinistra)},
    {"MPMSDA_two_members_after_left_side", MPMSDA, {kSinistra, kMonaco}, kNodoMP, 9, Nomi(kMPMSDAsinistra)},
    {"CPDS_fc90d_0", CPDS, {Con(kCatena, &DatiAsta::Res_Fc90d, 0), kPuntone}, kNodoCP, 11, kCPDSprimaDiFd1},
    {"CPDS_tv_0", CPDS, {kCatena, kPuntone}, {.Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 20}, 11,
     kCPDSprimaDiTens1},
    {"CPDS_tv_0_no_force", CPDS, {kCatena, Con(kPuntone, &DatiAsta::SforzoAssiale, 0)},
     {.Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 20}, 5, kCPDSprimaDiTens1},
    {"CPDS_rafter_width_0", CPDS, {kCatena, Con(kPuntone, &DatiAsta::Base, 0)}, kNodoCP, 11, kCPDSprimaDiTens1},
    {"CPDS_Lv_0", CPDS, {kCatena, kPuntone}, {.tv = 4, .ReazioneY = 40, .LunghezzaAppoggio = 20}, 11,
     {"alfa", "beta", "F1", "F2", "fd1", "tens1", "Angolo1", "fd2", "tens2", "Angolo2"}},
    {"CPDS_force_beyond_single", CPDS, {kCatena, Con(kPuntone, &DatiAsta::SforzoAssiale, -3e38f)}, kNodoCP, 6, {}},
    {"MPMSDS_tvB_0", MPMSDS, {kSinistra, kMonaco, kDestra}, {.tv = 3, .Lv = 20, .LvB = 20}, 11,
     Piu(Nomi(kMPMSDSsinistra), {"alfaB", "betaB", "F1B", "F2B", "fd1B"})},
    {"MPMSDS_king_post_fc90d_0", MPMSDS, {kSinistra, Con(kMonaco, &DatiAsta::Res_Fc90d, 0), kDestra}, kNodoMP, 11,
     {"alfa", "beta", "F1", "F2"}},
    {"CPDA_fc90d_0", CPDA, {Con(kCatena, &DatiAsta::Res_Fc90d, 0), kPuntone}, kNodoCP, 11, {"alfa", "F1"}},
    {"CPDA_Lv_0", CPDA, {kCatena, kPuntone}, {.tv = 4, .ReazioneY = 40, .LunghezzaAppoggio = 20}, 11,
     {"alfa", "F1", "fd1", "tens1", "Angolo1"}},
    {"PSDA_tv_0", PSDA, {kPuntoneInf30, kPuntoneSup, kSaetta}, {}, 11, {"alfa", "Teta", "F1", "fd1"}},
    {"MPMSDA_tvB_0", MPMSDA, {kSinistra, kMonaco, kDestra}, {.tv = 3}, 11,
     Piu(Nomi(kMPMSDAsinistra), {"alfaB", "F1B", "fd1B"})},
};

class Errori : public ::testing::TestWithParam<Errore> {};

// procedi starts false and must end true, so each verification sets it before the step that
// raises. An error is raised, never shown: no beep or box.
TEST_P(Errori, RaiseTheirNumberAndKeepWhatWasWritten) {
    const Errore& e = GetParam();
    ScriptedUi ui;
    Banco banco(e.aste, e.nodo);
    bool procedi = false;
    Integer n = e.nNodo;
    EXPECT_EQ(NumeroErrore([&] { ((*banco.reg).*e.verifica)(procedi, n); }), e.numero);
    EXPECT_TRUE(procedi);
    EXPECT_TRUE(ui.calls().empty());
    banco.ControllaScritti(e.scritti);
}

INSTANTIATE_TEST_SUITE_P(Verifiche, Errori, ::testing::ValuesIn(kErrori),
                         [](const auto& info) { return std::string(info.param.nome); });

// The floating-point flags are cleared first and must still be clear after a run that raises 11
// and after a good run.
TEST(Verifiche, FloatingPointStateOfTheCallerIsLeftAsItWas) {
    Banco banco({Con(kCatena, &DatiAsta::Res_Fc90d, 0), kPuntone}, kNodoCP);
    std::feclearexcept(FE_ALL_EXCEPT);
    bool procedi = true;
    EXPECT_EQ(NumeroErrore([&] { banco.reg->VerNodoCPDS(procedi, banco.n); }), 11);
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);

    Banco buono({kCatena, kPuntone}, kNodoCP);
    buono.reg->VerNodoCPDS(procedi, buono.n);
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}

// Members are read by name, so a member object of any class that answers those names will do,
// and each value is fetched from the member at every use.
TEST(Verifiche, MemberValuesAreFetchedByNameAtEveryUse) {
    // A member of a class of its own that forwards each name to a real member and counts the reads
    // per name. The verification accepts it because it reads members only by name.
    class Conta : public component::Object {
    public:
        explicit Conta(std::shared_ptr<_clsAsta> a) : a_(std::move(a)) {}
        component::Variant GetProperty(std::string_view name) override {
            ++letture[std::string(name)];
            return a_->GetProperty(name);
        }
        void SetProperty(std::string_view name, const component::Variant& v) override { a_->SetProperty(name, v); }
        std::map<std::string, int> letture;

    private:
        std::shared_ptr<_clsAsta> a_;
    };
    auto reg = NuovoRegistro();
    std::string tipo;
    reg->CreaNodo(tipo);
    auto catena = std::make_shared<Conta>(Asta(kCatena));
    auto puntone = std::make_shared<Conta>(Asta(kPuntone));
    // The counting members go straight into joint 1's Asta: tie beam at position 1, rafter at 2.
    Nodo(*reg, 1)->Asta()->Add(catena);
    Nodo(*reg, 1)->Asta()->Add(puntone);
    auto nodo = Nodo(*reg, 1);
    nodo->tv(4);
    nodo->Lv(30);
    nodo->ReazioneY(40);
    nodo->LunghezzaAppoggio(20);
    bool procedi = false;
    Integer uno = 1;
    reg->VerNodoCPDS(procedi, uno);
    EXPECT_TRUE(procedi);
    // Same inputs as the CPDS worked example, so tens3 must again be 0.75.
    EXPECT_NEAR(nodo->tens3(), 0.75, 1e-4);
    // The rafter's angle: once for the refusal test, once for alpha.
    EXPECT_EQ(puntone->letture["Angolo"], 2);
    // The tie beam's width: for b, and again for the bearing stress.
    EXPECT_EQ(catena->letture["Base"], 2);
}

// The rounding that ends every step: a value that rounds to the largest single is that single; from
// the halfway point to the next power of two on it is an overflow.
TEST(Verifiche, StepRoundsToTheLargestSingleAndOverflowsOnlyBeyondIt) {
    const double massimo = std::numeric_limits<float>::max();
    // FLT_MAX times (1 + 2^-25) stays just under the halfway point to 2^128, so it rounds back to
    // FLT_MAX, with either sign.
    EXPECT_EQ(detail::Sng(massimo * (1 + 0x1p-25)), std::numeric_limits<float>::max());
    EXPECT_EQ(detail::Sng(-massimo * (1 + 0x1p-25)), -std::numeric_limits<float>::max());
    // 0x1.ffffffp+127 is exactly that halfway point, and it already overflows with 6, as does
    // -1e39 beyond it.
    EXPECT_EQ(NumeroErrore([] { detail::Sng(0x1.ffffffp+127); }), 6);
    EXPECT_EQ(NumeroErrore([] { detail::Sng(-1e39); }), 6);
    // A value between two singles goes to the nearer one. 8.4000003 lies closer to the single
    // above 8.4f than to 8.4f, so it becomes 8.400001f.
    EXPECT_EQ(detail::Sng(8.4000003), 8.400001f);
}

} // namespace
