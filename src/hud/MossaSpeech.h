#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The speech panel on which Mossa speaks the help texts while no tutorial director is in the
/// game: one text at a time, the next after a tap on the panel's button. It sits on the panel
/// object, which is shown only while she speaks.
class MossaSpeech : public engine::Behaviour {
  public:
    engine::Text* SpeechText = nullptr;
    /// Reads "Next" while more texts wait, "OK" on the last.
    engine::Text* NextButtonText = nullptr;

    /// Shows the texts one tap at a time; ends, with the panel hidden, after the last.
    engine::Routine Speak(std::vector<std::string> messages);
    /// Texts that come while she speaks are said after the ones waiting.
    void Append(std::vector<std::string> messages);
    bool Speaking() const { return speaking_; }
    /// The panel's button: on to the next text.
    void Next() { advance_ = true; }

  private:
    void ShowFront();

    std::deque<std::string> queue_;
    bool advance_ = false;
    bool speaking_ = false;
};
