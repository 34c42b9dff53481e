#include "battle/ProgressBar.hpp"

#include "engine/UI.hpp"

void ProgressBar::Init(const std::string& txt) {
    if (auto* t = stageTxt.get()) t->text = txt;
    if (auto* t = persentTxt.get()) t->text = "0%";
    if (auto* l = line.get()) l->SetFillAmount(0);
}

void ProgressBar::UpdateLine(float n) {
    maxP = n;
    isMove = true;
}

void ProgressBar::FixedUpdate() {
    if (!isMove) return;
    // The last step may overshoot by less than one step; the next one settles on the target.
    if (curP < maxP) {
        curP += kStep;
    } else {
        curP = maxP;
        isMove = false;
    }
    Show();
}

void ProgressBar::Show() {
    if (auto* l = line.get()) l->SetFillAmount(curP);
    if (auto* t = persentTxt.get()) t->text = std::to_string(static_cast<int>(curP * 100)) + "%";
}
