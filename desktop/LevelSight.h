#pragma once

namespace engine {
class Node;
}

// The running level's own car and parking lot as drawn, for scripts that check them; nullptr
// when no level with them is open.
const engine::Node* runningLevelCar();
const engine::Node* runningLevelLot();
