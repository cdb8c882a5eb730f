// One wait over the key source and the signal pipe.
#include "host/key_wait.hpp"

#include "host/input_wait.hpp"

namespace partseek::host {

SignalEvents KeyWait::Wait(int timeoutMs) {
  const Waited waited =
      WaitForInput(keys_.waitFd(), signals_ != nullptr ? signals_->wakeFd() : -1, timeoutMs);
  if (waited.signal && signals_ != nullptr) signals_->DrainWake();
  if (waited.input) {
    keys_.ReadArrived();
  } else if (waited.inputGone) {
    keys_.InputGone();
  }
  keys_.TimePassed();
  return HandleSignals();
}

SignalEvents KeyWait::HandleSignals() {
  SignalEvents events;
  if (signals_ == nullptr) return events;
  if (signals_->stopRequested()) {
    // The terminal goes back as the user had it before the stop; the
    // continue that ends the stop takes it again.
    if (session_ != nullptr) session_->GiveBack();
    signals_->StopAsRequested();
  }
  if (signals_->TakeContinue()) {
    // After a stop, or a continue without one, the shell may have had the
    // terminal in its own modes.
    if (session_ != nullptr) session_->Retake();
    events.continued = true;
  }
  events.resized = signals_->TakeResize();
  if (signals_->TakeInterrupt()) keys_.Interrupt();
  return events;
}

}  // namespace partseek::host
