/*
 * Gives a test its own temporary content folder and an engine that reads from it. TestWorld builds
 * the folder before the engine, which needs its path, and member order also means the engine goes
 * first when both are destroyed.
 */
#include "EngineTestSupport.hpp"

#include <unistd.h>
#include <atomic>

namespace enginetest {
namespace {

engine::EngineConfig ConfigFor(const TempDir& content) {
    engine::EngineConfig config;
    config.contentDir = content.path();
    return config;
}

}  // namespace

TempDir::TempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart and the counter separates folders within one
    // run. Process ids get reused, so leftovers under the same name are removed first.
    path_ = std::filesystem::temp_directory_path() /
            ("pimbo-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code does not throw for file system errors, which would end the
    // program if it left a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TestWorld::TestWorld(const std::string& tag) : content(tag), engine(ConfigFor(content)) {
    engine.registry().Register<Tracer>("Tracer");
}

void TestWorld::WriteScene(const std::string& name, const std::string& json) const {
    content.Write("scenes/" + name + ".json", json);
}

void TestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        trace().push_back("--");
        engine.Frame(0.02f);
    }
}

}  // namespace enginetest
