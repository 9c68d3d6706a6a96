#include "engine/core/Engine.hpp"

int main() {
    engine::Engine e;
    return 0;
}
