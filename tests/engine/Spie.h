#pragma once
// Engine objects that pass every call on to real ones and note what a verification did with them:
// which results it wrote to a joint, in order, and which member values it fetched by name.
#include "Motore.h"

#include <string>
#include <string_view>
#include <vector>

namespace motore {

// Every result property of a joint; the inputs are left out.
inline constexpr const char* kRisultati[] = {
    "LAppEfficace", "tens1", "tens2", "tens3", "Angolo1", "Angolo2", "fd1", "fd2", "fd3", "tau", "fvd",
    "alfa", "beta", "Teta", "F1", "F2", "tens1B", "tens2B", "tens3B", "Angolo1B", "Angolo2B", "fd1B",
    "fd2B", "fd3B", "tauB", "fvdB", "alfaB", "betaB", "TetaB", "F1B", "F2B"};

// A joint that passes every call on to a real one and notes, in order, the properties written.
#define SPIA_SINGLE(N)                                                                               \
    Single N() override { return v_->N(); }                                                         \
    void N(Single x) override {                                                                      \
        scritti.push_back(#N);                                                                       \
        v_->N(x);                                                                                    \
    }
class Spia final : public _clsNodo {
public:
    explicit Spia(std::shared_ptr<_clsNodo> v) : v_(std::move(v)) {}
    std::vector<std::string> scritti;
    int perNome = 0;

    component::Variant GetProperty(std::string_view n) override { return ++perNome, v_->GetProperty(n); }
    void SetProperty(std::string_view n, const component::Variant& x) override { ++perNome, v_->SetProperty(n, x); }
    bool AsteReg() override { return v_->AsteReg(); }
    void AsteReg(bool x) override { v_->AsteReg(x); }
    std::string TipoNodo() override { return v_->TipoNodo(); }
    void TipoNodo(const std::string& x) override { v_->TipoNodo(x); }
    std::string TipoVincolo() override { return v_->TipoVincolo(); }
    void TipoVincolo(const std::string& x) override { v_->TipoVincolo(x); }
    void Asta(std::shared_ptr<Collection> x) override { v_->Asta(std::move(x)); }
    std::shared_ptr<Collection> Asta() override { return v_->Asta(); }
    void Piastra(std::shared_ptr<Collection> x) override { v_->Piastra(std::move(x)); }
    std::shared_ptr<Collection> Piastra() override { return v_->Piastra(); }
    SPIA_SINGLE(tv) SPIA_SINGLE(Lv) SPIA_SINGLE(ReazioneY) SPIA_SINGLE(LunghezzaAppoggio)
    SPIA_SINGLE(LAppEfficace) SPIA_SINGLE(tens1) SPIA_SINGLE(tens2) SPIA_SINGLE(tens3) SPIA_SINGLE(Angolo1)
    SPIA_SINGLE(Angolo2) SPIA_SINGLE(fd1) SPIA_SINGLE(fd2) SPIA_SINGLE(fd3) SPIA_SINGLE(tau) SPIA_SINGLE(fvd)
    SPIA_SINGLE(alfa) SPIA_SINGLE(beta) SPIA_SINGLE(Teta) SPIA_SINGLE(F1) SPIA_SINGLE(F2) SPIA_SINGLE(tvB)
    SPIA_SINGLE(LvB) SPIA_SINGLE(tens1B) SPIA_SINGLE(tens2B) SPIA_SINGLE(tens3B) SPIA_SINGLE(Angolo1B)
    SPIA_SINGLE(Angolo2B) SPIA_SINGLE(fd1B) SPIA_SINGLE(fd2B) SPIA_SINGLE(fd3B) SPIA_SINGLE(tauB)
    SPIA_SINGLE(fvdB) SPIA_SINGLE(alfaB) SPIA_SINGLE(betaB) SPIA_SINGLE(TetaB) SPIA_SINGLE(F1B) SPIA_SINGLE(F2B)

private:
    std::shared_ptr<_clsNodo> v_;
};
#undef SPIA_SINGLE

// A member that passes every call on to a real one and notes each value fetched by name, as
// "<position>.<name>", in a log shared by the members of one joint.
class SpiaAsta final : public component::Object {
public:
    SpiaAsta(std::shared_ptr<_clsAsta> v, int posizione, std::vector<std::string>& letture)
        : v_(std::move(v)), posizione_(posizione), letture_(letture) {}

    component::Variant GetProperty(std::string_view n) override {
        letture_.push_back(std::to_string(posizione_) + '.' + std::string(n));
        return v_->GetProperty(n);
    }
    void SetProperty(std::string_view n, const component::Variant& x) override {
        letture_.push_back(std::to_string(posizione_) + '.' + std::string(n) + "<-");
        v_->SetProperty(n, x);
    }

private:
    std::shared_ptr<_clsAsta> v_;
    int posizione_;
    std::vector<std::string>& letture_;
};

} // namespace motore
