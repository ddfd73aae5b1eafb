#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace engine {

class Services;

/// A template: a factory that builds an object tree into a freshly created root.
using Template = std::function<void(SceneObject& root)>;

/// Named physics layers of a scene (up to 32).
class Layers {
  public:
    /// The layer's index, defining it on first use.
    int Define(std::string_view name);
    /// The layer's index, or -1 when no such layer exists.
    int NameToLayer(std::string_view name) const;
    /// A mask with the bits of the named layers that exist.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  private:
    std::vector<std::string> names_{"default"};
};

/// What a scene will do on its own after a frame, until the next input: a window that knows it
/// can wait instead of drawing the same picture again.
struct SceneActivity {
    /// The picture changes every frame, or has just changed and what follows it (a layout, a
    /// label of a moved object) catches up in the next frame.
    bool moving = false;
    /// Slow endless scenery moves (waves, turning blades).
    bool ambient = false;
    /// Game time until the soonest waiting routine runs again; none when no routine waits.
    std::optional<double> nextDueSeconds;
    /// Why the picture moves, kept as a kind and the object it names, since the window reads
    /// the activity every frame and the words only matter to a reader wondering why it never
    /// rests: see movingBecause().
    enum class Cause : uint8_t {
        None,
        RoutineEachFrame,  ///< a routine of `mover` runs each frame
        RoutineJustRan,    ///< a routine has just run
        ComingAndGoing,    ///< objects are starting or going
        Moves,             ///< `mover` moves
    };
    Cause cause = Cause::None;
    const SceneObject* mover = nullptr;

    /// What moves, in words ("Foam moves"); empty when nothing does. Read it before the scene's
    /// next frame, which may free the object it names.
    std::string movingBecause() const;

    /// Both scenes' activity, as one window shows them.
    void Merge(const SceneActivity& other);
};

/// A scene: owns its root objects, runs the frame, hosts routines and defers destruction.
class Scene {
  public:
    explicit Scene(Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Services& services() const { return services_; }
    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }

    /// A new empty object under `parent` (or a root). Its behaviours wake as they are added,
    /// unless a construction scope or an Instantiate is building.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Builds a copy of a template under `parent`; every behaviour of the copy wakes after the
    /// whole tree is built, in creation order.
    SceneObject& Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame (at once outside a frame).
    void Destroy(SceneObject& object);

    /// While one exists, new behaviours wait to wake until the outermost scope ends: a scene is
    /// built whole, then woken, so Awake can find every object.
    class ConstructionScope {
      public:
        explicit ConstructionScope(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
        ~ConstructionScope() { scene_.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        Scene& scene_;
    };

    /// Runs one frame of `dt` seconds: pending Starts, Updates, routines, then destruction.
    void RunFrame(float dt);
    /// Tells every active and enabled behaviour, in creation order, that the app went to the
    /// background (true) or came back (false).
    void SendApplicationPause(bool paused);
    /// Tells every active and enabled behaviour, in creation order, that the app quits.
    void SendApplicationQuit();
    /// Runs the Start of every behaviour that has not started yet, before the first frame: a
    /// scene that decides at once what comes next (the loading scene) does so before it is drawn.
    void StartPending();

    std::vector<SceneObject*> roots() const;
    size_t rootCount() const { return roots_.size(); }
    /// Root at `index`, or nullptr when there is none.
    SceneObject* root(size_t index) const {
        return index < roots_.size() ? roots_[index].get() : nullptr;
    }
    /// The first root with this name, or an object under it by a '/' path ("HUD/SeedsMenu").
    SceneObject* Find(std::string_view path) const;

    /// Behaviours of type T in creation order ("scene order"); active ones unless told otherwise.
    /// Read from a list the scene keeps of each type asked for, not by casting every behaviour.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const Member& member : RegistryOf<T>()) {
            if (Listed(*member.behaviour, includeInactive)) {
                result.push_back(static_cast<T*>(member.typed));
            }
        }
        return result;
    }
    /// The same behaviours passed to `visit` one by one, with no list made: for what runs every
    /// frame or every ray. `visit` must not add or remove behaviours of the type.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit, bool includeInactive = false) const {
        for (const Member& member : RegistryOf<T>()) {
            if (Listed(*member.behaviour, includeInactive)) {
                visit(static_cast<T*>(member.typed));
            }
        }
    }
    /// The behaviours of type T made after the one numbered `serial` (see lastSerial), shown or
    /// hidden, newest first: what a list kept beside the scene needs to catch up.
    template <class T, class Visit>
    void ForEachObjectOfTypeSince(uint64_t serial, Visit&& visit) const {
        const std::vector<Member>& members = RegistryOf<T>();
        for (auto it = members.rbegin(); it != members.rend() && it->behaviour->serial_ > serial;
             ++it) {
            if (Listed(*it->behaviour, true)) {
                visit(static_cast<T*>(it->typed));
            }
        }
    }
    /// The number of the newest behaviour made so far; 0 before the first.
    uint64_t lastSerial() const { return nextSerial_ - 1; }
    /// Makes the scene's list of T now: it is otherwise made on the first look for T, by
    /// checking every behaviour there is, and kept up to date from then on.
    template <class T>
    void ListObjectsOfType() const {
        RegistryOf<T>();
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Member& member : RegistryOf<T>()) {
            if (Listed(*member.behaviour, includeInactive)) {
                return static_cast<T*>(member.typed);
            }
        }
        return nullptr;
    }

    /// What the scene does next on its own: read between frames.
    SceneActivity Activity() const;

    /// Game time: the sum of frame times since the scene began.
    double time() const { return time_; }
    /// The length of the frame being run (of the last one between frames).
    float deltaTime() const { return deltaTime_; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFrame() const { return inFrame_; }
    /// True while the scene closes: its objects go, but what they stand for stays saved.
    bool tearingDown() const { return tearingDown_; }
    /// Changes whenever an object moves to another parent or a behaviour is added or dies, so
    /// that what was looked up along the parent chain can be kept until then. Never 0, and never
    /// the same in two scenes, so what is kept for one scene is not taken for another's.
    uint64_t hierarchyStamp() const { return hierarchyStamp_; }
    /// Changes whenever an object moves to another parent; never the same in two scenes.
    uint64_t parentStamp() const { return parentStamp_; }

    /// The objects touched (SceneObject::Touched) since `from`, a `touchEnd()` of before, in the
    /// order they were first touched since anyone last asked; nothing when some of them may be
    /// missing, since too many came or objects were freed: then anything may have changed.
    std::optional<std::span<SceneObject* const>> TouchedSince(uint64_t from) const;
    /// Where the list of touched objects ends now.
    uint64_t touchEnd() const { return touchBase_ + touched_.size(); }

    /// The screen in pixels, for cameras and the UI (set by the window or the driver).
    Vector2 screenSize{1080, 1920};

  private:
    friend class Behaviour;
    friend class SceneObject;

    /// Hands out hierarchy stamps to all scenes.
    static uint64_t NextHierarchyStamp() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }
    uint64_t hierarchyStamp_ = NextHierarchyStamp();
    uint64_t parentStamp_ = NextHierarchyStamp();

    struct RunningRoutine {
        uint64_t id;
        Behaviour* host;
        Routine::Handle handle;
        uint64_t startedFrame;
        bool stopped = false;
        bool running = false;
    };

    /// A behaviour of a registry's type, and the same object seen as that type.
    struct Member {
        Behaviour* behaviour;
        void* typed;
    };
    using Cast = void* (*)(Behaviour*);
    struct Registry {
        Cast cast;
        std::vector<Member> members;  ///< creation order
    };
    template <class T>
    const std::vector<Member>& RegistryOf() const {
        return Registered(typeid(T), [](Behaviour* b) -> void* { return dynamic_cast<T*>(b); });
    }
    /// The registry of a type, made on first use from the behaviours there are.
    const std::vector<Member>& Registered(std::type_index type, Cast cast) const;
    static bool Listed(const Behaviour& behaviour, bool includeInactive) {
        return !behaviour.dead_ && !behaviour.object_->destroyed() &&
               (includeInactive || behaviour.object_->activeInHierarchy());
    }

    void Register(Behaviour& behaviour);
    void Wake(Behaviour& behaviour);
    void EndConstruction();
    void EndStartUp();
    void ActivationChanged(SceneObject& object, bool nowActive);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void FreeObject(SceneObject& object);
    void Touched(SceneObject& object);
    /// Forgets the touched objects: those who read the list then see that some are missing.
    void DropTouched();
    void MarkDestroyed(SceneObject& object);
    void FlushDestroyed();
    void RunRoutines(float dt);
    void CompactRoutines();
    uint64_t StartRoutine(Behaviour& host, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(const Behaviour& host);
    void ReportRoutineFailure(const Behaviour& host, const std::exception& failure);

    Services& services_;
    Layers layers_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Behaviour*> behaviours_;  ///< creation order
    /// The dynamic type of each of `behaviours_`, at the same place: a registry is made by
    /// reading these rather than every behaviour, which lies anywhere in memory.
    std::vector<const std::type_info*> behaviourTypes_;
    /// For each dynamic type, the registries its behaviours join; forgotten when a registry is
    /// made, and worked out again when the next behaviour of the type comes.
    mutable std::unordered_map<const std::type_info*, std::vector<Registry*>> registriesOfType_;
    /// The started behaviours that may change the picture on their own, in creation order: the
    /// window asks them every frame. One with neither an Update nor a redraw() of its own is
    /// still for good and leaves the list once that has shown.
    mutable std::vector<Behaviour*> mayRedraw_;
    /// The behaviours whose Update is called each frame, in creation order: one leaves the list
    /// once its first Update shows it has none of its own.
    std::vector<Behaviour*> updating_;
    mutable std::unordered_map<std::type_index, Registry> registries_;
    std::vector<Behaviour*> sleeping_;   ///< created during construction, waiting to wake
    std::vector<Behaviour*> unstarted_;  ///< awake and not started yet, in creation order
    std::vector<SceneObject*> destroyQueue_;
    /// What drawing may have changed, each object once until the list is next read: only the
    /// later part of what was touched since `touchBase_` is kept.
    std::vector<SceneObject*> touched_;
    uint64_t touchBase_ = 0;
    mutable uint64_t touchReadUpTo_ = 0;  ///< the list's end when it was last read
    std::vector<RunningRoutine> routines_;
    uint64_t nextSerial_ = 1;
    uint64_t nextRoutineId_ = 1;
    int constructionDepth_ = 0;
    double time_ = 0;
    float deltaTime_ = 0;
    uint64_t frameCount_ = 0;
    /// The frame in which a routine last ran any of its code (between frames: the one before).
    uint64_t routineRanFrame_ = 0;
    bool inFrame_ = false;
    bool tearingDown_ = false;
    bool startUpBegun_ = false;
    bool startingUp_ = false;  ///< the start-up's store batch is open
};

}  // namespace engine
