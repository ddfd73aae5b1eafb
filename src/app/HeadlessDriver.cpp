/*
 * Plays a script, or commands typed on standard input, against a GameApp that has no window, and
 * answers questions about the game as JSON. RunHeadless parses the input, builds the app and maps
 * the outcome to an exit code. Execute hands a command to the Do overload for its type, which
 * returns nothing on success or a sentence saying why it failed; Run prints the first failure with
 * its line number and stops. Dump, UiTree and Store build the JSON, and the expect command checks
 * the same Dump that a script can print. Signals and quit_ are looked at between commands, not
 * during one.
 */
#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/SaveGuard.h"
#include "core/Utils.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DumpRegistry.h"
#include "platform/EventSystem.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/sdl/OffscreenRenderer.h"

using json = nlohmann::ordered_json;

namespace {

/// The clock as `clock set` takes it.
std::string IsoText(const engine::DateTime& time) {
    // Fractions of a second are dropped, so two moments within one second read the same.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(),
                  time.Day(), time.Hour(), time.Minute(), time.Second());
    return text;
}

/// A float as the saves write it, 7 significant digits, so 0.1 reads 0.1 and not 0.100000001.
double Decimal(float value) {
    return std::strtod(Utils::FloatToString(value).c_str(), nullptr);
}

// Two decimals are enough for layout and keep the output readable: 33.3333 becomes 33.33. Widening
// to double first avoids a second float rounding.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

// Walks up from the object and puts each parent's name in front, so Ok inside Panel inside Root
// gives Root/Panel/Ok, with no leading slash.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* p = object.parent(); p; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

/// A rect in canvas pixels (origin top-left, y down), as `tap` takes points.
json CanvasRect(const engine::Rect& rect) {
    // Units have y growing upward, so the rect's top edge is yMax. Only the corner is converted;
    // width and height pass through because a unit is as long as a canvas pixel.
    const engine::Vector2 topLeft = engine::Canvas::UnitsToCanvas({rect.x, rect.yMax()});
    return json::array(
        {Rounded(topLeft.x), Rounded(topLeft.y), Rounded(rect.width), Rounded(rect.height)});
}

// Appends to one flat list, a parent before its children. An object without a RectTransform gets
// no entry, but its children are still visited.
void DescribeUi(const engine::SceneObject& object, json& nodes) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect != nullptr) {
        json node = json::object();
        node["path"] = PathOf(object);
        node["rect"] = CanvasRect(rect->ShownRect());
        node["active"] = object.activeSelf();
        if (const auto* text = object.GetComponent<engine::Text>(); text && text->enabled()) {
            node["text"] = text->text;
        }
        // The sprite is tested because its name is read below; an image without one simply has no
        // sprite key.
        if (const auto* image = object.GetComponent<engine::Image>();
            image && image->enabled() && image->sprite) {
            node["sprite"] = image->sprite->name;
        }
        if (const auto* button = object.GetComponent<engine::Button>()) {
            node["interactable"] = button->IsInteractable();
        }
        nodes.push_back(std::move(node));
    }
    if (!object.activeSelf()) {
        return;  // a hidden element is listed, what it holds is not
    }
    for (const engine::SceneObject* child : object.children()) {
        DescribeUi(*child, nodes);
    }
}

/// Equal JSON, numbers within float precision (the game keeps floats), objects in any order.
bool Matches(const json& actual, const json& expected) {
    if (actual.is_number() && expected.is_number()) {
        // The tolerance is absolute up to 1 and relative above it: 0.1 and 0.1000005 match, and so
        // do 1000 and 1000.0005, where the margin is about 0.001. An integer 3 also matches 3.0.
        const double a = actual.get<double>();
        const double e = expected.get<double>();
        return std::abs(a - e) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(e)});
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) {
            return false;
        }
        for (size_t i = 0; i < actual.size(); ++i) {
            if (!Matches(actual[i], expected[i])) {
                return false;
            }
        }
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // Equal sizes together with every expected key being found mean that neither side has a
        // key the other lacks.
        if (actual.size() != expected.size()) {
            return false;
        }
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key) || !Matches(actual[key], value)) {
                return false;
            }
        }
        return true;
    }
    // Strings, booleans and null must be exactly equal. Values of different kinds end here too and
    // do not match, such as the number 1 and the string "1".
    return actual == expected;
}

// True when both are the same object or one holds the other at any depth; siblings are not
// related. Both walks are needed because either argument may be the ancestor.
bool Related(const engine::SceneObject& a, const engine::SceneObject& b) {
    for (const engine::SceneObject* o = &a; o; o = o->parent()) {
        if (o == &b) {
            return true;
        }
    }
    for (const engine::SceneObject* o = &b; o; o = o->parent()) {
        if (o == &a) {
            return true;
        }
    }
    return false;
}

std::string PointText(engine::Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

/// JSON as one line. Texts from a tampered save need not be UTF-8; they are shown with
/// replacement characters rather than stopping the script.
std::string Printed(const json& value) {
    // An indent of -1 puts everything on one line, and false leaves letters beyond ASCII
    // unescaped.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// The app and the stream are borrowed, so both must outlive the driver.
HeadlessDriver::HeadlessDriver(GameApp& app, std::ostream& out) : app_(app), out_(out) {}

json HeadlessDriver::Dump() const {
    json dump = json::object();
    dump["scene"] = app_.services().activeSceneIndex == 0 ? "Loading" : "Main";
    dump["clock"] = IsoText(app_.clock().Now());
    dump["frame"] = app_.scene().frameCount();
    if (const engine::DumpRegistry* registry = engine::DumpRegistry::Find(app_.scene())) {
        // Sections land at the top level beside the keys above, so a section named like one of
        // them would replace it. The save entry is written last and therefore stands.
        json sections = registry->Dump();
        for (auto& [name, section] : sections.items()) {
            dump[name] = std::move(section);
        }
    }
    // Whether progress is being kept; while it is not, why, and where the save is.
    const SaveGuard& guard = app_.saveGuard();
    dump["save"] = guard.failing() ? json{{"failing", true},
                                          {"reason", guard.reason()},
                                          {"path", guard.savePath().string()}}
                                   : json{{"failing", false}};
    return dump;
}

json HeadlessDriver::UiTree() const {
    // Layout runs first so that the rects are current even if no frame has run since the last
    // change.
    engine::LayoutGroup::LayoutScene(app_.scene());
    json nodes = json::array();
    for (const engine::SceneObject* root : app_.scene().roots()) {
        DescribeUi(*root, nodes);
    }
    return nodes;
}

json HeadlessDriver::Store(const std::optional<std::string>& key) const {
    const engine::PreferenceStore& store = app_.store();
    // The return type is spelled out because the branches return different types. A missing key
    // gives null rather than an error.
    auto value = [&](const std::string& k) -> json {
        const auto stored = store.Get(k);
        if (!stored) {
            return nullptr;
        }
        if (const auto* number = std::get_if<int32_t>(&*stored)) {
            return *number;
        }
        if (const auto* number = std::get_if<float>(&*stored)) {
            return Decimal(*number);
        }
        return std::get<std::string>(*stored);
    };
    // One key gives its bare value, such as 5; without a key the answer is an object with all of
    // them.
    if (key) {
        return value(*key);
    }
    json all = json::object();
    for (const std::string& k : store.Keys()) {
        all[k] = value(k);
    }
    return all;
}

// The variant's type picks the Do overload, so a new kind of command does not compile until it has
// one.
std::optional<std::string> HeadlessDriver::Execute(const DriverScript::Command& command) {
    return std::visit([this](const auto& c) { return Do(c); }, command);
}

void HeadlessDriver::RunFrames(int64_t count, float dt) {
    for (int64_t i = 0; i < count; ++i) {
        app_.RunFrame(dt);
    }
}

// No frame runs between press and release, so a tap takes no game time.
void HeadlessDriver::TapAt(engine::Vector2 canvasPoint) {
    app_.PointerDown(canvasPoint);
    app_.PointerUp(canvasPoint);
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Frames& c) {
    RunFrames(c.count, c.dt);
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Run& c) {
    // Long runs step whole seconds: an hour of play need not be 216000 frames.
    const double dt = c.seconds > 60 ? 1.0 : 1.0 / 60.0;
    // The small addend keeps a quotient that rounding left just under a whole number from losing a
    // frame. For 0.11 s this gives 6 frames of 1/60 s, and the rest below is one frame of 0.01 s;
    // 90.5 s gives 90 frames of 1 s and one of 0.5 s.
    const auto whole = static_cast<int64_t>(std::floor(c.seconds / dt + 1e-9));
    RunFrames(whole, static_cast<float>(dt));
    // A remainder of a microsecond or less is taken as rounding noise and gets no frame.
    if (const double rest = c.seconds - static_cast<double>(whole) * dt; rest > 1e-6) {
        RunFrames(1, static_cast<float>(rest));
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::ClockAdvance& c) {
    app_.AdvanceClock(c.seconds);
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::ClockSet& c) {
    app_.SetClock(c.time);
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Tap& c) {
    TapAt(c.point);
    return std::nullopt;
}

// Goes from the cell to the world, the screen and then the canvas, since taps are given in canvas
// pixels. Nothing here checks whether a UI element covers the cell.
HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::TapCell& c) {
    const std::string cell = "cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    const engine::Camera* camera = engine::Camera::Main(app_.scene());
    if (camera == nullptr) {
        return "no camera shows the island, so " + cell + " cannot be tapped";
    }
    // The cell's y is the world's z; the island lies in the plane where the world's y is 0.
    const engine::Vector3 screen =
        camera->WorldToScreenPoint({static_cast<float>(c.x), 0, static_cast<float>(c.y)});
    const engine::Vector2 point =
        engine::Canvas::ScreenToCanvas({screen.x, screen.y}, app_.scene().screenSize);
    // What the window shows: the canvas, and beside it in a wide window the world drawn on.
    engine::Canvas window;
    // The limits come from the window and not from 0..1080, because a wide window also shows cells
    // beside the canvas and those can be tapped.
    window.windowSize = app_.WindowSize();
    const engine::Vector2 lo = window.WindowToCanvas({0, 0});
    const engine::Vector2 hi = window.WindowToCanvas(window.windowSize);
    if (screen.z <= 0 || point.x < lo.x || point.y < lo.y || point.x > hi.x || point.y > hi.y) {
        return cell + " is not on the screen";
    }
    TapAt(point);
    return std::nullopt;
}

// Presses an element only where a player could: it must be shown, interactable if it is a button,
// and not covered at its centre. Each refusal has its own message, so a failing script tells which
// condition was not met.
HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Press& c) {
    const engine::SceneObject* object = app_.scene().Find(c.path);
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return "no UI element is at " + c.path;
    }
    // Looks at the parents too: an element that is active itself is still not shown inside a
    // hidden panel.
    if (!object->activeInHierarchy()) {
        return c.path + " is not shown";
    }
    if (const auto* button = object->GetComponent<engine::Button>();
        button && !button->IsInteractable()) {
        return c.path + " is not interactable";
    }
    engine::EventSystem* events = engine::EventSystem::Current(app_.scene());
    if (events == nullptr) {
        return "the scene has no event system to press " + c.path;
    }
    // Must come before the centre is computed, or the tap could aim at where the element was
    // before the last change.
    engine::LayoutGroup::LayoutScene(app_.scene());
    const engine::Vector2 centre = engine::Canvas::UnitsToCanvas(rect->ShownRect().center());
    const engine::SceneObject* hit = events->RaycastUi(centre);
    if (hit == nullptr) {
        return c.path + " takes no taps at its centre " + PointText(centre);
    }
    // The hit may be a label inside the button or a parent that takes its taps; anything else lies
    // over it.
    if (!Related(*hit, *object)) {
        return c.path + " is covered at its centre " + PointText(centre) + " by " + PathOf(*hit);
    }
    TapAt(centre);
    return std::nullopt;
}

// Sends the whole drag without running a frame. From y 100 to 500 in 4 steps the moves are at 200,
// 300, 400 and 500, then the release at 500. With 0 steps there are no moves, only the press and
// the release.
HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Drag& c) {
    app_.PointerDown(c.from);
    for (int i = 1; i <= c.steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(c.steps);
        app_.PointerMove(c.from + (c.to - c.from) * t);
    }
    app_.PointerUp(c.to);
    return std::nullopt;
}

// Sends one phase alone, so a script can run frames between press and release, for instance to
// hold.
HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Pointer& c) {
    switch (c.phase) {
        case DriverScript::Pointer::Phase::Down:
            app_.PointerDown(c.point);
            break;
        case DriverScript::Pointer::Phase::Move:
            app_.PointerMove(c.point);
            break;
        case DriverScript::Pointer::Phase::Up:
            app_.PointerUp(c.point);
            break;
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Seed& c) {
    // A script that starts with its seed was started with it; only another one starts again.
    if (app_.services().randomSeed != c.seed) {
        // An app started without a seed also compares unequal and comes here. Reseeding builds the
        // game scene again from the store, so unsaved scene state is lost.
        app_.Reseed(c.seed);
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Pause& /*c*/) {
    app_.Pause();
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Resume& /*c*/) {
    app_.Resume();
    return std::nullopt;
}

// Replaces the scene, the services and the store. This is why the commands fetch them from app_
// each time instead of keeping references.
HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Restart& /*c*/) {
    app_.Restart();
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Dump& /*c*/) {
    // std::endl flushes, so a program that sends commands through a pipe can read the answer
    // before it sends the next one.
    out_ << Printed(Dump()) << std::endl;
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::UiTree& /*c*/) {
    out_ << Printed(UiTree()) << std::endl;
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::StoreShow& c) {
    out_ << Printed(Store(c.key)) << std::endl;
    return std::nullopt;
}

// Writes straight to the store with the type the script gave. GameApp is not called, so its save
// check waits for a later frame or input.
HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::StoreSet& c) {
    engine::PreferenceStore& store = app_.store();
    if (const auto* number = std::get_if<int32_t>(&c.value)) {
        store.SetInt(c.key, *number);
    } else if (const auto* real = std::get_if<float>(&c.value)) {
        store.SetFloat(c.key, *real);
    } else {
        store.SetString(c.key, std::get<std::string>(c.value));
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::StoreDelete& c) {
    app_.store().DeleteKey(c.key);
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Zoom& c) {
    app_.Zoom(c.point, c.factor);
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Window& c) {
    app_.SetWindowSize({static_cast<float>(c.width), static_cast<float>(c.height)});
    // Screenshots take the new size at once, while the scene is given it at its next frame; run a
    // frame between the two for a layout that fits.
    screenshotSize_ = {c.width, c.height};
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Screenshot& c) {
    if (auto error = engine::RenderSceneToPng(app_.scene(), screenshotSize_.first,
                                              screenshotSize_.second, c.file)) {
        return "screenshot " + c.file + ": " + *error;
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Expect& c) const {
    const json dump = Dump();
    // A malformed pointer throws here, outside the try below, so Run reports it as an error of its
    // own and not as a missing value.
    const json::json_pointer pointer(c.pointer);
    // Points into the local dump, and stays null if the lookup finds nothing or throws. A null
    // value in the dump is something found, so it can be expected.
    const json* actual = nullptr;
    try {
        // An index beyond any size throws rather than answering "not there".
        actual = dump.contains(pointer) ? &dump.at(pointer) : nullptr;
    } catch (const json::exception&) {
    }
    if (actual == nullptr) {
        return "expect " + c.pointer + ": the dump has nothing there, expected " + Printed(c.value);
    }
    if (!Matches(*actual, c.value)) {
        return "expect " + c.pointer + ": the dump has " + Printed(*actual) + ", expected " +
               Printed(c.value);
    }
    return std::nullopt;
}

HeadlessDriver::Result HeadlessDriver::Do(const DriverScript::Quit& /*c*/) {
    QuitGame();
    return std::nullopt;
}

// Called by the quit command and again when the run ends. The flag is set before the app is told,
// so the scenes hear of it once even if telling them throws.
void HeadlessDriver::QuitGame() {
    if (!quit_) {
        quit_ = true;
        app_.Quit();
    }
}

// Stops at the first failure with 1. A quit or a signal ends the run early but still gives 0;
// RunHeadless turns the signal into its own code.
int HeadlessDriver::Run(const std::vector<DriverScript::Line>& lines, std::ostream& errors) {
    for (const DriverScript::Line& line : lines) {
        if (quit_ || QuitSignals::Received() != 0) {
            break;
        }
        std::optional<std::string> failure;
        try {
            failure = Execute(line.command);
        } catch (const std::exception& e) {
            // Whatever went wrong, the script's author learns on which line.
            failure = e.what();
        }
        if (failure) {
            errors << "line " << line.number << ": " << *failure << std::endl;
            return 1;
        }
    }
    return 0;
}

// Returns 0 on success, 1 for a failed command or an exception, 2 for a script that cannot be read
// or parsed, and 128 plus the number for a signal.
int RunHeadless(const AppOptions& options) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    std::vector<DriverScript::Line> lines;
    const bool fromFile = !options.script.empty();
    if (fromFile) {
        std::ifstream in(options.script, std::ios::binary);
        std::stringstream text;
        if (!in || !(text << in.rdbuf())) {
            std::cerr << "verdania: cannot read the script " << options.script << std::endl;
            return 2;
        }
        // The whole script is parsed before the app exists, so a mistake on its last line stops
        // the run before the save is opened.
        auto parsed = DriverScript::Parse(text.str());
        if (auto* error = std::get_if<DriverScript::Error>(&parsed)) {
            std::cerr << error->ToString() << std::endl;
            return 2;
        }
        lines = std::get<std::vector<DriverScript::Line>>(std::move(parsed));
    }
    AppOptions started = options;
    // The lines are handed over before the app is built so that the clock and seed it starts with
    // can come from the script. For standard input the list is still empty.
    DriverScript::ApplyStart(lines, started.clock, started.seed);
    try {
        QuitSignals::Watch();
        GameApp app(started);
        HeadlessDriver driver(app, std::cout);
        // However the script ends, the game quits in order, as a closed window does.
        int code = 0;
        if (fromFile) {
            code = driver.Run(lines, std::cerr);
        } else {
            std::string text;
            // The stop conditions are tested before getline, so after a quit or a failure no
            // further line is waited for. The number counts lines without a command too, so errors
            // name the line as typed.
            for (int number = 1; code == 0 && !driver.quit() && QuitSignals::Received() == 0 &&
                                 std::getline(std::cin, text);
                 ++number) {
                auto result = DriverScript::ParseLine(text);
                if (auto* reason = std::get_if<std::string>(&result)) {
                    std::cerr << DriverScript::Error{number, *reason}.ToString() << std::endl;
                    code = 2;
                } else if (auto* command = std::get_if<DriverScript::Command>(&result)) {
                    // A list of one line goes through Run so that failures are reported just as
                    // they are for a script file.
                    code = driver.Run({{number, std::move(*command)}}, std::cerr);
                }
            }
        }
        driver.QuitGame();
        // Follows the shell's convention: SIGINT (2) gives 130 and SIGTERM (15) gives 143. A code
        // already set by a failure takes precedence.
        if (const int signal = QuitSignals::Received(); signal != 0 && code == 0) {
            return 128 + signal;
        }
        return code;
    } catch (const std::exception& e) {
        // Run catches what a command throws, so this is reached from outside one, for example when
        // the data folder cannot be created at the start.
        std::cerr << "verdania: " << e.what() << std::endl;
        return 1;
    }
}
