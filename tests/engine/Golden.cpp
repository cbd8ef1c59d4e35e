#include "Golden.h"

#include "Errors.h"
#include "Locale.h"
#include "Motore.h"
#include "ScriptedUi.h"
#include "Spie.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <random>

namespace golden {

namespace {

using namespace motore;
using testing_support::Call;

using Verifica = void (_clsGenVerNodi::*)(bool&, Integer&);

struct Ingressi {
    float tv = 0, Lv = 0, tvB = 0, LvB = 0, ReazioneY = 0, LunghezzaAppoggio = 0;
};

struct Caso {
    std::vector<DatiAsta> aste;
    Ingressi nodo;
};

// What a result holds before the run: a value that no verification writes, so that whatever is
// not written shows.
constexpr float kIntatto = -777.0f;

// Shortest hexadecimal form that reads back to the same single: std::to_chars writes no locale's
// separator, unlike printf's %a under a decimal-comma locale.
std::string Hex(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    std::string s(buf, r.ptr);
    if (s == "inf" || s == "-inf" || s == "nan" || s == "-nan") return s;
    return s[0] == '-' ? "-0x" + s.substr(1) : "0x" + s;
}

std::string Testo(const QString& q) {
    std::string out = "\"";
    for (const char c : q.toStdString()) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + '"';
}

std::string Membro(const DatiAsta& d) {
    return Hex(d.Base) + '/' + Hex(d.Altezza) + '/' + Hex(d.Res_Fc0d) + '/' + Hex(d.Res_Fc90d) + '/' +
           Hex(d.SforzoAssiale) + '/' + Hex(d.Angolo);
}

// One run of a verification on a joint of its own, and everything it left behind.
std::string Riga(const char* verifica, Verifica v, const std::string& nome, const Caso& c) {
    testing_support::ScriptedUi ui;
    std::string riga = std::string(verifica) + ' ' + nome + " |";
    for (std::size_t k = 0; k < c.aste.size(); ++k) riga += " A" + std::to_string(k + 1) + '=' + Membro(c.aste[k]);
    const Ingressi& in = c.nodo;
    riga += " | " + Hex(in.tv) + '/' + Hex(in.Lv) + '/' + Hex(in.tvB) + '/' + Hex(in.LvB) + '/' + Hex(in.ReazioneY) +
            '/' + Hex(in.LunghezzaAppoggio);

    auto reg = NuovoRegistro();
    auto vero = NuovoNodo();
    std::vector<std::string> letture;
    int k = 0;
    for (const auto& d : c.aste) vero->Asta()->Add(std::make_shared<SpiaAsta>(Asta(d), ++k, letture));
    vero->tv(in.tv);
    vero->Lv(in.Lv);
    vero->tvB(in.tvB);
    vero->LvB(in.LvB);
    vero->ReazioneY(in.ReazioneY);
    vero->LunghezzaAppoggio(in.LunghezzaAppoggio);
    for (const char* r : kRisultati) vero->SetProperty(r, kIntatto);
    auto spia = std::make_shared<Spia>(vero);
    auto nodi = std::make_shared<component::Collection>();
    nodi->Add(spia);
    reg->Nodi(nodi);

    bool procedi = false;
    Integer uno = 1;
    const auto errore = testing_support::RaisedError([&] { ((*reg).*v)(procedi, uno); });

    riga += " | letture";
    for (const auto& l : letture) riga += ' ' + l;
    riga += std::string(" | procedi=") + (procedi ? '1' : '0');
    riga += " | scritti";
    for (const auto& s : spia->scritti) riga += ' ' + s + '=' + Hex(component::AsSingle(vero->GetProperty(s)));
    if (spia->perNome) riga += " pernome=" + std::to_string(spia->perNome);
    // A result changed other than through its own setter.
    for (const char* r : kRisultati) {
        const float x = component::AsSingle(vero->GetProperty(r));
        if (x != kIntatto && std::find(spia->scritti.begin(), spia->scritti.end(), r) == spia->scritti.end())
            riga += std::string(" !") + r + '=' + Hex(x);
    }
    riga += " | finestre";
    for (const Call& call : ui.calls()) {
        if (call.kind == Call::MsgBox)
            riga += " msg " + std::to_string(call.style) + ' ' + Testo(call.title) + ' ' + Testo(call.prompt);
        else if (call.kind == Call::Beep)
            riga += " beep";
        else
            riga += " altro " + std::to_string(call.kind);
    }
    riga += " | errore ";
    riga += errore ? std::to_string(errore->number()) + " \"" + errore->description() + '"' : "0";
    return riga;
}

// ---------------------------------------------------------------------------------------------
// The grid: over what an engineer meets, the angles and notch depths in full, sections, timbers,
// forces and support lengths drawn from their lists by a fixed sequence; then the edges where a
// verification refuses the joint or raises an error.

struct Legno {
    float fc0d, fc90d;
};
// A member's section, base by height in cm.
struct Sezione {
    float b, h;
};
// Design strengths in N/mm2: the worked examples' timber, then solid and glued-laminated classes
// at kmod 0.8 (0.6 for the last) over their partial factors.
const Legno kLegni[] = {{12.6f, 1.5f},       {11.2f, 1.3333334f},      {12.266667f, 1.44f}, {9.066667f, 1.1733333f},
                        {13.241379f, 1.3793103f}, {15.448276f, 1.3793103f}, {8.4f, 1.0f}};
const float kForze[] = {-12.5f, -18, -27.3f, -35.5f, -48, -60, -75.8f, -92.3f, -120, -140};

class Sequenza {
public:
    template <class T, std::size_t N> const T& Da(const T (&lista)[N]) { return lista[g_() % N]; }

private:
    std::minstd_rand g_{2018};
};

using Ritocco = std::function<void(Caso&)>;
Caso Con(Caso c, const Ritocco& r) {
    r(c);
    return c;
}

// Tie beam (1) and rafter (2).
std::vector<Caso> CasiCatena() {
    struct Sezioni {
        float bc, hc, bp, hp;
    };
    const Sezioni sezioni[] = {{20, 24, 16, 20}, {14, 20, 14, 18}, {16, 26, 12, 22}, {24, 28, 20, 24},
                               {18, 22, 18, 20}, {12, 24, 16, 20}, {16, 20, 16, 16}};
    const float lv[] = {12, 15, 20, 25.5f, 30, 40};
    const float r[] = {15, 28.4f, 40, 65, 110};
    const float la[] = {10, 15, 20, 25, 33.3f, 40, 40.1f, 45};
    Sequenza seq;
    std::vector<Caso> casi;
    for (const float angolo : {15.0f, 18.5f, 22.0f, 26.57f, 30.0f, 33.7f, 37.5f, 41.0f, 45.0f, 52.5f, 60.0f})
        for (const float tv : {1.5f, 2.5f, 3.3f, 4.6f})
            for (int volta = 0; volta < 3; ++volta) {
                const Sezioni& s = seq.Da(sezioni);
                const Legno& l = seq.Da(kLegni);
                casi.push_back({{{.Base = s.bc, .Altezza = s.hc, .Res_Fc0d = l.fc0d, .Res_Fc90d = l.fc90d},
                                 {.Base = s.bp, .Altezza = s.hp, .SforzoAssiale = seq.Da(kForze), .Angolo = angolo}},
                                {.tv = tv, .Lv = seq.Da(lv), .ReazioneY = seq.Da(r), .LunghezzaAppoggio = seq.Da(la)}});
            }

    const Caso base{{{.Base = 20, .Altezza = 24, .Res_Fc0d = 12.6f, .Res_Fc90d = 1.5f},
                     {.Base = 16, .Altezza = 20, .SforzoAssiale = -60, .Angolo = 30}},
                    {.tv = 4, .Lv = 30, .ReazioneY = 40, .LunghezzaAppoggio = 20}};
    const auto angolo = [](float a) { return [a](Caso& c) { c.aste[1].Angolo = a; }; };
    const Ritocco ritocchi[] = {
        angolo(0), angolo(90), angolo(89.9f), angolo(125), angolo(180), angolo(-30), angolo(0.001f),
        [](Caso& c) { c.nodo.tv = 0; },
        [](Caso& c) { c.nodo.tv = 0, c.aste[1].SforzoAssiale = 0; },
        [](Caso& c) { c.nodo.tv = -2; },
        // The notch floor runs out of the rafter's end face, and just does not.
        [](Caso& c) {
            c.aste[0].Altezza = 40;
            c.aste[1] = {.Base = 16, .Altezza = 10, .SforzoAssiale = -60, .Angolo = 80};
            c.nodo.tv = 19;
        },
        [](Caso& c) { c.nodo.tv = 149.2f; },
        [](Caso& c) { c.nodo.tv = 149.4f; },
        [](Caso& c) { c.aste[1].Altezza = 0; },
        [](Caso& c) { c.nodo.Lv = 0; },
        [](Caso& c) { c.aste[0].Res_Fc90d = 0; },
        [](Caso& c) { c.aste[0].Res_Fc0d = 0; },
        [](Caso& c) { c.aste[0].Res_Fc0d = 0, c.aste[0].Res_Fc90d = 0; },
        [](Caso& c) { c.aste[1].Base = 0; },
        [](Caso& c) { c.aste[0].Base = 0; },
        [](Caso& c) { c.aste[1].SforzoAssiale = -3e38f; },
        [](Caso& c) { c.aste[1].SforzoAssiale = 0; },
        [](Caso& c) { c.aste[1].SforzoAssiale = 60; },
        [](Caso& c) { c.nodo.ReazioneY = 0; },
        [](Caso& c) { c.nodo.LunghezzaAppoggio = 0; },
        [](Caso& c) { c.nodo.ReazioneY = -40; },
        [](Caso& c) { c.nodo.ReazioneY = 3e38f; },
        [](Caso& c) { c.nodo.LunghezzaAppoggio = 40; },
        [](Caso& c) { c.nodo.LunghezzaAppoggio = 40.1f; },
        [](Caso& c) { c.nodo.LunghezzaAppoggio = 0.5f; },
        [](Caso& c) { c.nodo.LunghezzaAppoggio = 45; },
        [](Caso& c) { c.aste.resize(1); },
        [](Caso& c) { c.aste.clear(); },
        // A floor of exactly no length, t2 = 0 to the bit: a notch that uses up a steep rafter's end face,
        // and no notch in a rafter of no height. Both are refused before anything divides by t2.
        [](Caso& c) {
            c.aste[1] = {.Base = 16, .Altezza = 12.6068707f, .SforzoAssiale = -60, .Angolo = 83.1f};
            c.nodo.tv = 14.3282194f;
        },
        [](Caso& c) { c.aste[1].Altezza = 0, c.nodo.tv = 0; },
        // At exactly 400 mm the bearing is still shortened to La + h/3; only a negative height shows it.
        [](Caso& c) { c.aste[1].Altezza = -30, c.nodo.LunghezzaAppoggio = 40; },
        [](Caso& c) { c.nodo.LunghezzaAppoggio = -20; },
        // Past the vertical the heel's shear is negative: over no heel a division by zero, not 0/0.
        [](Caso& c) { c.aste[1].Angolo = 125, c.nodo.Lv = 0; },
    };
    for (const auto& r : ritocchi) casi.push_back(Con(base, r));
    return casi;
}

// Lower rafter (1), upper rafter (2) and strut (3).
std::vector<Caso> CasiSaetta() {
    const float basiPuntone[] = {12, 14, 16, 18, 20};
    const Sezione saette[] = {{12, 14}, {14, 16}, {16, 18}, {10, 12}, {14, 20}, {18, 16}};
    Sequenza seq;
    std::vector<Caso> casi;
    for (const float inferiore : {15.0f, 22.0f, 30.0f, 38.5f, 45.0f})
        for (const float saetta : {30.0f, 40.0f, 45.0f, 52.5f, 60.0f, 70.0f})
            for (const float tv : {1.5f, 2.5f, 3.5f, 4.5f}) {
                const Legno& l = seq.Da(kLegni);
                const Sezione& s = seq.Da(saette);
                casi.push_back({{{.Angolo = inferiore},
                                 {.Base = seq.Da(basiPuntone), .Res_Fc0d = l.fc0d, .Res_Fc90d = l.fc90d},
                                 {.Base = s.b, .Altezza = s.h, .SforzoAssiale = seq.Da(kForze), .Angolo = saetta}},
                                {.tv = tv}});
            }

    const Caso base{{{.Angolo = 30},
                     {.Base = 16, .Res_Fc0d = 12.6f, .Res_Fc90d = 1.5f},
                     {.Base = 14, .Altezza = 16, .SforzoAssiale = -20, .Angolo = 45}},
                    {.tv = 3}};
    const auto angoli = [](float inferiore, float saetta) {
        return [=](Caso& c) { c.aste[0].Angolo = inferiore, c.aste[2].Angolo = saetta; };
    };
    const Ritocco ritocchi[] = {
        angoli(30, 0), angoli(135, 45), angoli(150, 45), angoli(-30, -10), angoli(-10, 45), angoli(0, 45),
        // The strut at the vertical and on either side of it; theta at a right angle and on either side.
        angoli(30, 90), angoli(30, 89.99f), angoli(30, 90.01f), angoli(30, 120), angoli(30, 60), angoli(29.9f, 60),
        angoli(30.1f, 60),
        [](Caso& c) { c.aste[2].Angolo = 100, c.nodo.tv = 12; },
        [](Caso& c) { c.aste[2].Angolo = 100, c.nodo.tv = 10; },
        [](Caso& c) { c.nodo.tv = 5; },
        [](Caso& c) { c.nodo.tv = 4.1f; },
        [](Caso& c) { c.nodo.tv = 0; },
        [](Caso& c) { c.nodo.tv = 0, c.aste[2].SforzoAssiale = 0; },
        [](Caso& c) { c.nodo.tv = -1; },
        [](Caso& c) { c.aste[1].Res_Fc90d = 0; },
        [](Caso& c) { c.aste[1].Base = 0; },
        [](Caso& c) { c.aste[2].Base = 0; },
        [](Caso& c) { c.aste[2].Altezza = 2; },
        [](Caso& c) { c.aste[2].Altezza = 0; },
        [](Caso& c) { c.aste[2].SforzoAssiale = 0; },
        [](Caso& c) { c.aste[2].SforzoAssiale = -3e38f; },
        [](Caso& c) { c.aste.resize(2); },
        // The rear step's notch exactly at its limit, r = 0 to the bit: accepted. The strut's height makes
        // the limit the 10 cm depth itself, below the vertical (theta 135 deg, p = q = 1) and beyond it.
        [](Caso& c) { c.aste[0].Angolo = 15, c.aste[2].Angolo = 30, c.aste[2].Altezza = 14.1421356f, c.nodo.tv = 10; },
        [](Caso& c) { c.aste[2].Angolo = 100, c.aste[2].Altezza = 15.5572386f, c.nodo.tv = 10; },
        // No height and no notch: t2 = 0 for the single step, r = 0 for the rear one.
        [](Caso& c) { c.aste[2].Altezza = 0, c.nodo.tv = 0; },
    };
    for (const auto& r : ritocchi) casi.push_back(Con(base, r));
    return casi;
}

// Left member (1), king post (2) and right member (3).
std::vector<Caso> CasiMonaco() {
    const Sezione membri[] = {{16, 20}, {14, 18}, {12, 16}, {18, 22}, {20, 24}};
    const float basiMonaco[] = {14, 16, 18, 20};
    const float lv[] = {12, 15, 20, 25.5f, 30};
    const struct {
        float tv, tvB;
    } intagli[] = {{2, 2.5f}, {3, 3}, {3.5f, 2}, {4.5f, 4}};
    Sequenza seq;
    std::vector<Caso> casi;
    for (const float sinistro : {20.0f, 30.0f, 37.5f, 45.0f, 55.0f})
        for (const float destro : {22.5f, 30.0f, 35.0f, 50.0f})
            for (const auto& i : intagli) {
                const Sezione& s = seq.Da(membri);
                const Sezione& d = seq.Da(membri);
                const Legno& l = seq.Da(kLegni);
                casi.push_back(
                    {{{.Base = s.b, .Altezza = s.h, .SforzoAssiale = seq.Da(kForze), .Angolo = sinistro},
                      {.Base = seq.Da(basiMonaco), .Res_Fc0d = l.fc0d, .Res_Fc90d = l.fc90d},
                      {.Base = d.b, .Altezza = d.h, .SforzoAssiale = seq.Da(kForze), .Angolo = destro}},
                     {.tv = i.tv, .Lv = seq.Da(lv), .tvB = i.tvB, .LvB = seq.Da(lv)}});
            }

    const Caso base{{{.Base = 16, .Altezza = 20, .SforzoAssiale = -30, .Angolo = 30},
                     {.Base = 16, .Res_Fc0d = 12.6f, .Res_Fc90d = 1.5f},
                     {.Base = 14, .Altezza = 18, .SforzoAssiale = -25, .Angolo = 35}},
                    {.tv = 3, .Lv = 20, .tvB = 3, .LvB = 20}};
    const auto angoli = [](float sinistro, float destro) {
        return [=](Caso& c) { c.aste[0].Angolo = sinistro, c.aste[2].Angolo = destro; };
    };
    const Ritocco ritocchi[] = {
        angoli(0, 35), angoli(30, 0), angoli(30, 95), angoli(-60, 35), angoli(90, 35), angoli(30, 89.9f),
        [](Caso& c) { c.nodo.tv = 0; },
        [](Caso& c) { c.nodo.tvB = 0; },
        [](Caso& c) { c.nodo.Lv = 0; },
        [](Caso& c) { c.nodo.LvB = 0; },
        [](Caso& c) { c.nodo.tv = -1; },
        [](Caso& c) { c.nodo.tv = 0, c.aste[0].SforzoAssiale = 0; },
        [](Caso& c) { c.aste[1].Res_Fc90d = 0; },
        [](Caso& c) { c.aste[1].Base = 10; },
        [](Caso& c) { c.aste[1].Base = 0; },
        [](Caso& c) { c.aste[0].Altezza = 0; },
        [](Caso& c) { c.aste[2].Altezza = 1; },
        [](Caso& c) { c.aste[2].SforzoAssiale = 0; },
        [](Caso& c) { c.aste[0].SforzoAssiale = -3e38f; },
        [](Caso& c) { c.aste[2].SforzoAssiale = -3e38f; },
        [](Caso& c) { c.aste.resize(2); },
        [](Caso& c) { c.aste.resize(1); },
        // No height and no notch, t2 = 0, on the left and then on the right alone.
        [](Caso& c) { c.aste[0].Altezza = 0, c.nodo.tv = 0; },
        [](Caso& c) { c.aste[2].Altezza = 0, c.nodo.tvB = 0; },
    };
    for (const auto& r : ritocchi) casi.push_back(Con(base, r));
    return casi;
}

} // namespace

std::vector<std::string> RigheVerifiche() {
    // The messages carry numbers in the user's format: the file holds them as an Italian desktop
    // shows them, whatever the locale of the process.
    testing_support::LocaleGuard italiano(testing_support::LocaleGuard::italian());
    std::vector<std::string> righe = {
        "# The six verifications over a grid of joints, every result bit for bit. Made by engine_golden:",
        "# regenerate it with scripts/rigenera-golden, and only when the results are meant to change.",
        "# One line per joint and verification, its fields parted by '|':",
        "#   the verification and the joint;",
        "#   each member k as Ak=Base/Altezza/Res_Fc0d/Res_Fc90d/SforzoAssiale/Angolo;",
        "#   the joint's tv/Lv/tvB/LvB/ReazioneY/LunghezzaAppoggio;",
        "#   the member values the verification fetched by name, in order, as <member>.<property>;",
        "#   Procedi after the run (false before it);",
        "#   the results it wrote, in order, each read back by name after the run (every other result",
        "#   keeps the value it had, -777);",
        "#   the message boxes it showed: buttons and icon, title, text;",
        "#   the error it raised: number and description, 0 for none.",
        "# Numbers are single-precision values in hexadecimal floating point, shortest form.",
    };
    const struct {
        const char* famiglia;
        std::vector<Caso> casi;
        const char* nomi[2];
        Verifica verifiche[2];
    } famiglie[] = {
        {"CP", CasiCatena(), {"VerNodoCPDS", "VerNodoCPDA"},
         {&_clsGenVerNodi::VerNodoCPDS, &_clsGenVerNodi::VerNodoCPDA}},
        {"PS", CasiSaetta(), {"VerNodoPSDS", "VerNodoPSDA"},
         {&_clsGenVerNodi::VerNodoPSDS, &_clsGenVerNodi::VerNodoPSDA}},
        {"MPM", CasiMonaco(), {"VerNodoMPMSDS", "VerNodoMPMSDA"},
         {&_clsGenVerNodi::VerNodoMPMSDS, &_clsGenVerNodi::VerNodoMPMSDA}},
    };
    for (const auto& f : famiglie)
        for (std::size_t i = 0; i < f.casi.size(); ++i) {
            std::string nome = std::to_string(i + 1);
            nome = f.famiglia + std::string(3 - std::min<std::size_t>(3, nome.size()), '0') + nome;
            for (int v = 0; v < 2; ++v) righe.push_back(Riga(f.nomi[v], f.verifiche[v], nome, f.casi[i]));
        }
    return righe;
}

} // namespace golden
