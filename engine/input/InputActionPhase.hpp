#pragma once

namespace engine {

// Value: started at the first actuation, performed on every non-zero change, canceled on the return to
// zero. Button: started and performed on the press, canceled on the release. PassThrough: performed on
// every change, zero included; canceled only when disabled.
enum class InputActionType { Value, Button, PassThrough };

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* PhaseName(InputActionPhase phase);

}  // namespace engine
