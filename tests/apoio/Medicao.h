#pragma once

// What the benchmarks share: timing an action many times and taking the median.

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace zov::teste {

inline double Mediana(std::vector<double> tempos) {
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0 : tempos[tempos.size() / 2];
}

// Runs acao n times, each time after preparo (not timed), window events processed; the median in ms.
inline double Mede(int n, const std::function<void()>& acao, const std::function<void()>& preparo = {}) {
    std::vector<double> tempos;
    for (int i = 0; i < n; ++i) {
        if (preparo) preparo();
        QElapsedTimer relogio;
        relogio.start();
        acao();
        QApplication::processEvents();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return Mediana(tempos);
}

} // namespace zov::teste
