#pragma once

#include "app/navigation.h"
#include "game/start_command.h"
#include "window/form1.h"

#include <benchmark/benchmark.h>

namespace quorindale {

// Enter on the setup screen in one-player mode for the jobs (225 words),
// until begin returns: a fresh draw order is built every time, which is the
// slow part of a start. Between starts, untimed, the game goes back to the
// setup screen and `settle` lets the platform catch up.
template <typename Settle>
void startJobsOverAndOver(benchmark::State& state, Form1& form, Settle settle)
{
    form.Combo1.listIndex = 8;
    for (auto _ : state) {
        startCommand(form);
        benchmark::DoNotOptimize(form.secretWord);
        state.PauseTiming();
        backToSetup(form);
        settle();
        state.ResumeTiming();
    }
}

} // namespace quorindale
