#include "app/input.h"
#include "game/guess.h"
#include "start_jobs.h"
#include "tests/support/game.h"

#include <benchmark/benchmark.h>

namespace quorindale {
namespace {

// A start of the jobs category on the fake platform (start_jobs.h).
void StartCommandJobs(benchmark::State& state)
{
    Game game;
    startJobsOverAndOver(state, game.form, [] {});
}
BENCHMARK(StartCommandJobs)->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true); // the median is the figure to watch

// The guess that completes a word: the letter is revealed and all 34 keys
// are switched off one by one, with an event pump after each.
void WinningKeyEvaluation(benchmark::State& state)
{
    Game game;
    game.startTwoPlayer(u"سلام");
    game.dealIn();
    const int lastKey = game.keyIndex(u'م');
    for (auto _ : state) {
        state.PauseTiming();
        for (char16_t letter : {u'س', u'ل', u'ا'})
            game.clickKey(letter);
        game.form.Sh[static_cast<std::size_t>(lastKey)].fillStyle = element::fillTransparent;
        state.ResumeTiming();
        keyEvaluation(game.form, lastKey);
        state.PauseTiming();
        // Undo the win so the next round wins again.
        for (int p = 1; p <= 4; ++p)
            game.form.letterLabel(p).visible = false;
        for (auto& frame : game.form.Sh)
            frame.fillStyle = element::fillTransparent;
        for (auto& key : game.form.La)
            key.enabled = true;
        game.form.Lblnoghte.visible = true;
        state.ResumeTiming();
    }
}
BENCHMARK(WinningKeyEvaluation)->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true); // the median is the figure to watch

} // namespace
} // namespace quorindale
