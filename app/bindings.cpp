/*
 * Connects the window's event slots to free handler functions that each take the window by
 * reference, so every callback holds on to this Form1 and must not outlive it. Most slots get a
 * no-argument callback built by `on`. Key handlers pass their arguments through. The two start
 * controls also have the narrator explain a refused two-player start once the start has run.
 */
#include "app/bindings.h"

#include "app/board_narrator.h"
#include "app/navigation.h"
#include "app/startup.h"
#include "app/typed_input.h"
#include "board/deal_in.h"
#include "game/guess.h"
#include "game/hint.h"
#include "game/play_mode.h"
#include "game/start_command.h"
#include "setup/display_check.h"
#include "setup/word_box.h"
#include "window/form1.h"
#include "window/letters.h"

namespace quorindale {

void bindEvents(Form1& form)
{
    // Turns a handler that takes the window into a callback with no arguments, capturing the
    // window by reference and the function pointer by value.
    auto on = [&form](void (*handler)(Form1&)) { return [&form, handler] { handler(form); }; };

    form.onLoad = on(load);
    form.onUnload = on(unload);
    form.onActivate = on(formActivate);
    form.onKeyDown = [&form](std::int16_t keyCode, std::int16_t shift) { formKeyDown(form, keyCode, shift); };

    form.Command4.onClick = on(escape);
    form.Image2.onClick = on(backToSetup);
    form.Label46.onClick = on(nextWord);
    form.Picture1.onClick = on(boardClick);

    // The order matters: tellIfStartRefused judges a refusal by the setup screen still showing, so
    // it must run after the start has had its chance.
    form.Command1.onClick = [&form] {
        startCommand(form);
        tellIfStartRefused(form);
    };
    form.image15.onClick = [&form] {
        startButton(form);
        tellIfStartRefused(form);
    };
    form.Image13.onClick = on(selectTwoPlayerMode);
    form.Image14.onClick = on(selectOnePlayerMode);

    form.Text2.onChange = on(wordChange);
    form.Text2.onKeyPress = [&form](std::uint16_t& code) { wordKeyPress(form, code); };
    form.Label35.onClick = on(wordSuggestionLink);

    // Each letter key captures its own index by value, so pressing key i evaluates key i; a
    // capture by reference would leave every key with the loop's final value.
    for (int key = 0; key < keyCount; ++key)
        form.La[static_cast<std::size_t>(key)].onClick = [&form, key] { keyEvaluation(form, key); };
    form.Label44.onClick = on(hintRequest);
    form.Timer1.onTick = on(dealInTick);
    form.Text1.onChange = on(text1Change);
    form.Text1.onLostFocus = on(text1LostFocus);

    form.Command3.onClick = on(command3Click);
    form.Image51.onClick = on(yesAnswer);
    form.Image52.onClick = on(noAnswer);
    form.Timer2.onTick = on(openHelpPage);
    form.Label48.onClick = on(homePageLink);
}

} // namespace quorindale
