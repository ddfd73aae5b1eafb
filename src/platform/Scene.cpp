/*
 * Runs the life of scene objects and their behaviours: creation, waking, starting, frame updates,
 * routines and removal. While a construction is open, new behaviours only collect in sleeping_;
 * EndConstruction wakes them, and a following StartPending starts those that are active. RunFrame
 * then updates, advances routines and finally frees what Destroy queued, so a destroyed object
 * stays in memory until that point. Callbacks may add to the lists being walked, which is why many
 * loops go by index or over a copy. Activity reports whether anything still moves.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace engine {

// A mask has 32 bits and GetMask shifts by the layer's index, so 31 is the highest index; a known
// name returns its existing index even when the table is full.
int Layers::Define(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) {
        return existing;
    }
    if (names_.size() >= 32) {
        Log::Error("physics layers: no room for a layer named " + std::string(name));
        return -1;
    }
    names_.emplace_back(name);
    return static_cast<int>(names_.size()) - 1;
}

int Layers::NameToLayer(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Layers 0 and 3 give 1 | 8 = 9; an unknown name adds no bit.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        if (int layer = NameToLayer(name); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

Scene::Scene(Services& services) : services_(services) {}

// Closes the batch EndConstruction opened, and does so once: the first StartPending or the
// destructor, whichever comes earlier, ends it, and later calls find startingUp_ cleared.
void Scene::EndStartUp() {
    if (startingUp_) {
        startingUp_ = false;
        services_.store().EndBatch();
    }
}

Scene::~Scene() {
    EndStartUp();
    tearingDown_ = true;
    // Coroutine frames go while their hosts still exist, as locals destroyed with a frame may
    // refer to them.
    for (auto& r : routines_) {
        if (r.handle) {
            r.handle.destroy();
        }
    }
    routines_.clear();
    // Every behaviour hears OnDisable and OnDestroy, children before parents, then all is freed.
    for (size_t i = 0; i < roots_.size(); ++i) {
        MarkDestroyed(*roots_[i]);
        FreeObject(*roots_[i]);
    }
    roots_.clear();
}

// Builds the list for a type at its first request by scanning all behaviours; from then on
// Register adds new ones and FreeObject takes out the destroyed.
const std::vector<Scene::Member>& Scene::Registered(std::type_index type, Cast cast) const {
    auto found = registries_.find(type);
    if (found == registries_.end()) {
        // Whether a behaviour is of the type depends only on its dynamic type: one cast per
        // dynamic type decides for all of its behaviours, and only those that are get touched.
        Registry registry{cast, {}};
        std::unordered_map<const std::type_info*, bool> castsTo;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            auto [known, fresh] = castsTo.try_emplace(behaviourTypes_[i], false);
            if (fresh) {
                known->second = cast(b) != nullptr;
            }
            if (known->second && !b->dead_) {
                registry.members.push_back({b, cast(b)});
            }
        }
        found = registries_.emplace(type, std::move(registry)).first;
        // The cached lists per dynamic type do not know the new registry; kept, they would leave
        // later behaviours out of it.
        registriesOfType_.clear();
    }
    return found->second.members;
}

void Scene::Register(Behaviour& behaviour) {
    behaviour.serial_ = nextSerial_++;
    const std::type_info* kind = &typeid(behaviour);
    behaviours_.push_back(&behaviour);
    behaviourTypes_.push_back(kind);
    updating_.push_back(&behaviour);
    auto [joins, fresh] = registriesOfType_.try_emplace(kind);
    if (fresh) {
        for (auto& [type, registry] : registries_) {
            if (registry.cast(&behaviour) != nullptr) {
                joins->second.push_back(&registry);
            }
        }
    }
    for (Registry* registry : joins->second) {
        registry->members.push_back({&behaviour, registry->cast(&behaviour)});
    }
    if (constructionDepth_ > 0) {
        sleeping_.push_back(&behaviour);
    } else if (behaviour.object_->activeInHierarchy()) {
        Wake(behaviour);
    }
}

void Scene::Wake(Behaviour& behaviour) {
    if (behaviour.awoken_ || behaviour.dead_) {
        return;
    }
    // Set before Created, which may show the object and so lead back here. Queued before it too,
    // so that behaviours made inside Created start after this one.
    behaviour.awoken_ = true;
    unstarted_.push_back(&behaviour);
    behaviour.Created();
    if (!behaviour.dead_ && behaviour.enabled_ && behaviour.object_->activeInHierarchy()) {
        EnableBehaviour(behaviour);
    }
}

// Nested constructions only lower the count; the outermost one wakes everything, so a behaviour
// wakes when the whole tree is in place.
void Scene::EndConstruction() {
    if (--constructionDepth_ > 0) {
        return;
    }
    // The scene's start-up, from the waking of its first build to its first Starts, loads the
    // save in one batch.
    if (!startUpBegun_ && frameCount_ == 0) {
        startUpBegun_ = true;
        startingUp_ = true;
        services_.store().BeginBatch();
    }
    std::vector<Behaviour*> waking;
    // Taken out first because waking may open and close further constructions, which use sleeping_
    // themselves. A behaviour on a hidden object is let go here; ActivationChanged can wake it
    // later.
    waking.swap(sleeping_);
    for (Behaviour* b : waking) {
        if (!b->dead_ && !b->object_->destroyed() && b->object_->activeInHierarchy()) {
            Wake(*b);
        }
    }
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    if (parent != nullptr) {
        parent->CheckChildrenMayChange(*object);
    }
    SceneObject& ref = *object;
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return ref;
}

SceneObject& Scene::Instantiate(const Template& tmpl, SceneObject* parent) {
    ConstructionScope scope(*this);
    SceneObject& root = CreateObject("", parent);
    if (tmpl) {
        tmpl(root);
    }
    return root;
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    for (auto& b : object.behaviours_) {
        StopRoutinesOf(*b);
    }
    for (auto& c : object.children_) {
        MarkDestroyed(*c);
    }
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_ || tearingDown_) {
        return;
    }
    MarkDestroyed(object);
    // What is drawn below it goes with it.
    Touched(object);
    destroyQueue_.push_back(&object);
}

// Positions keep counting across drops: touchBase_ is that of touched_[0], and touchedAt_ is one
// past the object's own. With a base of 100 and three objects listed, the next gets 104; it is not
// listed again until a read moves touchReadUpTo_ to 104 or beyond.
void Scene::Touched(SceneObject& object) {
    // Listed once until the list is read: whoever reads it later reads from before that place.
    if (object.touchedAt_ > touchReadUpTo_) {
        return;
    }
    // A frame that touches this many objects is drawn again in full.
    constexpr size_t kMostTouched = 4096;
    if (touched_.size() >= kMostTouched) {
        DropTouched();
    }
    touched_.push_back(&object);
    object.touchedAt_ = touchEnd();
}

// Raising the base makes TouchedSince refuse older positions, and touchReadUpTo_ at the same
// height lets every object be listed anew.
void Scene::DropTouched() {
    touchBase_ = touchEnd();
    touchReadUpTo_ = touchBase_;
    touched_.clear();
}

// No value when part of the asked range has been dropped, so the caller cannot tell what changed.
// With base 100 and five listed, from 103 gives the last two. The span holds only until the list
// changes, and reading lets objects be listed again.
std::optional<std::span<SceneObject* const>> Scene::TouchedSince(uint64_t from) const {
    touchReadUpTo_ = touchEnd();
    if (from < touchBase_ || from > touchEnd()) {
        return std::nullopt;
    }
    return std::span<SceneObject* const>(touched_).subspan(from - touchBase_);
}

void Scene::FreeObject(SceneObject& object) {
    // Children hear OnDestroy before their parent, and every behaviour before any is freed.
    std::vector<const Behaviour*> killed;
    std::function<void(SceneObject&)> destroyBehaviours = [&](SceneObject& o) {
        {
            SceneObject::ChildWalk walk(o);
            for (size_t i = 0; i < o.children_.size(); ++i) {
                destroyBehaviours(*o.children_[i]);
            }
        }
        for (size_t i = 0; i < o.behaviours_.size(); ++i) {
            Behaviour& b = *o.behaviours_[i];
            if (b.dead_) {
                continue;
            }
            DisableBehaviour(b);
            StopRoutinesOf(b);
            // Marked before OnDestroy runs, so searches made from that callback pass over it.
            b.dead_ = true;
            killed.push_back(&b);
            hierarchyStamp_ = NextHierarchyStamp();
            if (b.awoken_) {
                b.OnDestroy();
            }
        }
    };
    destroyBehaviours(object);
    // The list of touched objects must not name a freed one.
    DropTouched();
    if (tearingDown_) {
        // The roots are freed together by the destructor, and the lists go with the scene: the
        // dead stay in them meanwhile, where every search passes over them.
        return;
    }
    // The lists lose the behaviours just destroyed, found by address: the other behaviours lie
    // all over memory, and reading each of them would cost far more than the list itself.
    std::sort(killed.begin(), killed.end(), std::less<>{});
    auto gone = [&killed](const Behaviour* b) {
        return std::binary_search(killed.begin(), killed.end(), b, std::less<>{});
    };
    if (!killed.empty()) {
        // Both arrays are packed together because they share indexes: with index 1 of 4 gone,
        // entries 0, 2 and 3 move to 0, 1 and 2.
        size_t kept = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (!gone(behaviours_[i])) {
                behaviours_[kept] = behaviours_[i];
                behaviourTypes_[kept] = behaviourTypes_[i];
                ++kept;
            }
        }
        behaviours_.resize(kept);
        behaviourTypes_.resize(kept);
        for (auto& [type, registry] : registries_) {
            std::erase_if(registry.members, [&gone](const Member& m) { return gone(m.behaviour); });
        }
        for (auto* list : {&sleeping_, &unstarted_, &mayRedraw_, &updating_}) {
            std::erase_if(*list, gone);
        }
    }
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
        // Out of the list before it is freed: the object and its subtree go at the end of this
        // block, when siblings no longer names them.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        siblings.erase(it);
    }
}

// An OnDestroy may destroy further objects, so the queue is drained until it stays empty. The
// batch is thinned before anything in it is freed, as that reads each parent; a child destroyed
// ahead of its parent is queued but left to the parent.
void Scene::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue_);
        // An object under another destroyed object is freed with it.
        std::erase_if(batch, [](SceneObject* o) { return o->parent_ && o->parent_->destroyed_; });
        for (SceneObject* o : batch) {
            FreeObject(*o);
        }
    }
}

// enableCalled_ pairs the callbacks: OnEnable is not repeated without an OnDisable between, and
// setting it first keeps a nested call from entering twice.
void Scene::EnableBehaviour(Behaviour& behaviour) {
    if (behaviour.enableCalled_ || !behaviour.awoken_) {
        return;
    }
    behaviour.enableCalled_ = true;
    behaviour.OnEnable();
}

void Scene::DisableBehaviour(Behaviour& behaviour) {
    if (!behaviour.enableCalled_) {
        return;
    }
    behaviour.enableCalled_ = false;
    behaviour.OnDisable();
}

// Walks down only through children whose own flag is on; under a child switched off itself nothing
// changes.
void Scene::ActivationChanged(SceneObject& object, bool nowActive) {
    for (size_t i = 0; i < object.behaviours_.size(); ++i) {
        Behaviour& b = *object.behaviours_[i];
        if (b.dead_) {
            continue;
        }
        if (nowActive) {
            // First showing: Wake also calls OnEnable. During a construction the waking is left to
            // EndConstruction.
            if (!b.awoken_) {
                if (constructionDepth_ == 0) {
                    Wake(b);
                }
            } else if (b.enabled_) {
                EnableBehaviour(b);
            }
        } else {
            DisableBehaviour(b);
            // Hiding ends routines for good; showing the object again does not bring them back.
            StopRoutinesOf(b);
        }
    }
    SceneObject::ChildWalk walk(object);
    for (size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& c = *object.children_[i];
        if (c.active_) {
            ActivationChanged(c, nowActive);
        }
    }
}

void Scene::StartPending() {
    if (unstarted_.empty()) {
        EndStartUp();
        return;
    }
    // What the Starts write commits together: a whole island loads in one transaction.
    StoreBatch batch(services_.store());
    // A Start may wake more behaviours; they start in this frame too, in creation order.
    std::vector<Behaviour*> waiting;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (b->dead_ || b->started_ || b->object_->destroyed()) {
            continue;
        }
        if (!b->isActiveAndEnabled()) {
            waiting.push_back(b);  // starts in the first frame it is active
            continue;
        }
        b->started_ = true;
        // Late starters are placed by serial to keep creation order: with 2, 5 and 9 listed, 7
        // goes before 9.
        const auto later = std::upper_bound(
            mayRedraw_.begin(), mayRedraw_.end(), b,
            [](const Behaviour* x, const Behaviour* y) { return x->serial_ < y->serial_; });
        mayRedraw_.insert(later, b);
        b->Start();
    }
    unstarted_.swap(waiting);
    // The start-up batch ends inside the local one, so both commit together when that closes on
    // return.
    EndStartUp();
}

void Scene::RunFrame(float dt) {
    inFrame_ = true;
    // Raised before anything runs, so a routine started during this frame carries its number and
    // RunRoutines leaves it until the next.
    ++frameCount_;
    time_ += dt;
    deltaTime_ = dt;
    StartPending();
    bool sawNoUpdate = false;
    for (size_t i = 0, n = updating_.size(); i < n && i < updating_.size(); ++i) {
        Behaviour* b = updating_[i];
        if (!b->dead_ && b->started_ && b->isActiveAndEnabled() && !b->object_->destroyed()) {
            b->Update(dt);
            sawNoUpdate = sawNoUpdate || !b->ownUpdate_;
        }
    }
    if (sawNoUpdate) {
        std::erase_if(updating_, [](const Behaviour* b) { return !b->ownUpdate_; });
    }
    RunRoutines(dt);
    FlushDestroyed();
    inFrame_ = false;
}

void Scene::SendApplicationQuit() {
    const std::vector<Behaviour*> listeners = behaviours_;
    for (Behaviour* b : listeners) {
        if (!b->dead_ && b->awoken_ && b->isActiveAndEnabled() && !b->object_->destroyed()) {
            b->OnApplicationQuit();
        }
    }
}

void Scene::SendApplicationPause(bool paused) {
    // A listener may create or destroy objects: walk the behaviours that existed when it began.
    const std::vector<Behaviour*> listeners = behaviours_;
    for (Behaviour* b : listeners) {
        if (!b->dead_ && b->awoken_ && b->isActiveAndEnabled() && !b->object_->destroyed()) {
            b->OnApplicationPause(paused);
        }
    }
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> result;
    for (const auto& r : roots_) {
        result.push_back(r.get());
    }
    return result;
}

// "a/b/c" takes the first living root named a and looks for b/c below it; another root of that
// name is not tried.
SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() == rootName && !r->destroyed()) {
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// The first step runs before this returns. An id of 0 means nothing is left running: an empty
// routine, a refused start, or one that finished, failed or was stopped in that step.
uint64_t Scene::StartRoutine(Behaviour& host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    if (host.dead_ || host.object_->destroyed() || !host.object_->activeInHierarchy()) {
        Log::Warning("a routine cannot start on " + host.object_->name() +
                     ": the object is inactive or destroyed");
        handle.destroy();
        return 0;
    }
    uint64_t id = nextRoutineId_++;
    // Listed before Begin so that the step can stop its own routine; running keeps StopRoutine
    // from destroying the frame in use.
    routines_.push_back({id, &host, handle, frameCount_, false, true});
    routineRanFrame_ = frameCount_;
    // Stays true when Begin throws, so a failed routine is destroyed like a finished one.
    bool done = true;
    try {
        StoreBatch step(services_.store());  // the writes of one routine step commit together
        done = Routine::Begin(handle);
    } catch (const std::exception& e) {
        ReportRoutineFailure(host, e);
    }
    // Searched again because the step may have started other routines and moved the vector.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const RunningRoutine& r) { return r.id == id; });
    it->running = false;
    if (done || it->stopped) {
        it->handle.destroy();
        it->handle = {};
        it->stopped = true;
        return 0;
    }
    return id;
}

// A coroutine may be destroyed only while suspended, so a running one is just marked; StartRoutine
// or RunRoutines frees it after its step.
void Scene::StopRoutine(uint64_t id) {
    for (auto& r : routines_) {
        if (r.id == id && !r.stopped) {
            r.stopped = true;
            if (!r.running) {
                r.handle.destroy();
                r.handle = {};
            }
        }
    }
}

void Scene::StopRoutinesOf(const Behaviour& host) {
    for (auto& r : routines_) {
        if (r.host == &host && !r.stopped) {
            StopRoutine(r.id);
        }
    }
}

void Scene::RunRoutines(float dt) {
    // Entries are reached by index, not by reference, since a step may append routines; removal
    // waits for the end so that indexes hold.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        if (routines_[i].stopped || routines_[i].startedFrame == frameCount_) {
            continue;
        }
        Routine::Handle handle = routines_[i].handle;
        routines_[i].running = true;
        bool done = true;
        try {
            StoreBatch step(services_.store());
            bool resumed = false;
            done = Routine::Step(handle, dt, &resumed);
            if (resumed) {
                routineRanFrame_ = frameCount_;
            }
        } catch (const std::exception& e) {
            ReportRoutineFailure(*routines_[i].host, e);
        }
        routines_[i].running = false;
        if (done || routines_[i].stopped) {
            handle.destroy();
            routines_[i].handle = {};
            routines_[i].stopped = true;
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped && !r.running; });
}

// An existing cause wins over the other's. The earlier due time is kept: 2.0 merged with 0.5 gives
// 0.5, and an absent one gives way to the other.
void SceneActivity::Merge(const SceneActivity& other) {
    if (!moving && other.moving) {
        cause = other.cause;
        mover = other.mover;
    }
    moving = moving || other.moving;
    ambient = ambient || other.ambient;
    if (other.nextDueSeconds && (!nextDueSeconds || *other.nextDueSeconds < *nextDueSeconds)) {
        nextDueSeconds = other.nextDueSeconds;
    }
}

std::string SceneActivity::movingBecause() const {
    switch (cause) {
        case Cause::None:
            return "";
        case Cause::RoutineEachFrame:
            return "a routine of " + mover->name() + " runs each frame";
        case Cause::RoutineJustRan:
            return "a routine has just run";
        case Cause::ComingAndGoing:
            return "objects are starting or going";
        case Cause::Moves:
            return mover->name() + " moves";
    }
    return "";
}

// Reports the first cause found, in the order waiting routines, a routine that just ran, coming
// and going, behaviours. The last walk stops once something moves, so ambient may stay false then.
SceneActivity Scene::Activity() const {
    SceneActivity activity;
    auto moves = [&activity](SceneActivity::Cause cause, const SceneObject* mover = nullptr) {
        activity.moving = true;
        activity.cause = cause;
        activity.mover = mover;
    };
    // Runs on after a mover is found because the earliest wait is needed as well: waits of 3 and
    // 0.5 give 0.5 and no movement, while a wait of 0 counts as moving.
    for (const RunningRoutine& r : routines_) {
        if (r.stopped || !r.handle) {
            continue;
        }
        const double wait = Routine::SecondsToWait(r.handle);
        if (!activity.nextDueSeconds || wait < *activity.nextDueSeconds) {
            activity.nextDueSeconds = wait;
        }
        if (wait <= 0 && !activity.moving) {
            moves(SceneActivity::Cause::RoutineEachFrame, r.host->object_);
        }
    }
    auto starting = [](const Behaviour* b) {
        return !b->dead_ && !b->object_->destroyed() && b->isActiveAndEnabled();
    };
    // A routine that ran may have changed what a behaviour's Update follows, and behaviours not
    // started yet have not shown themselves at all.
    if (!activity.moving && routineRanFrame_ >= frameCount_) {
        moves(SceneActivity::Cause::RoutineJustRan);
    }
    if (!activity.moving && (!sleeping_.empty() || !destroyQueue_.empty() ||
                             std::any_of(unstarted_.begin(), unstarted_.end(), starting))) {
        moves(SceneActivity::Cause::ComingAndGoing);
    }
    bool stillForGood = false;
    for (const Behaviour* b : mayRedraw_) {
        if (activity.moving) {
            break;
        }
        if (b->dead_) {
            continue;
        }
        // Most are still: asking them first spares the walk up their parents.
        const Redraw redraw = b->redraw();
        if (redraw == Redraw::Still) {
            stillForGood = stillForGood || (!b->ownUpdate_ && !b->ownRedraw_);
        } else if (b->isActiveAndEnabled() && !b->object_->destroyed()) {
            if (redraw == Redraw::Moving) {
                moves(SceneActivity::Cause::Moves, b->object_);
            } else {
                activity.ambient = true;
            }
        }
    }
    // A behaviour with neither flag is dropped from later questions; erasing waits until the walk
    // is over.
    if (stillForGood) {
        std::erase_if(mayRedraw_,
                      [](const Behaviour* b) { return !b->ownUpdate_ && !b->ownRedraw_; });
    }
    return activity;
}

void Scene::ReportRoutineFailure(const Behaviour& host, const std::exception& failure) {
    Log::Error("error caught: a routine of " + host.object_->name() + " failed: " + failure.what());
}

Scene& Behaviour::scene() const {
    return object_->scene();
}

void Behaviour::TouchObject() const {
    if (object_) {
        object_->Touched();
    }
}

// The flag is stored even for a hidden or unwoken behaviour, for Wake and ActivationChanged to
// read later. Disabling calls OnDisable but stops no routines.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    TouchObject();
    if (!awoken_ || dead_ || !object_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        scene().EnableBehaviour(*this);
    } else {
        scene().DisableBehaviour(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !dead_ && object_->activeInHierarchy();
}

uint64_t Behaviour::StartCoroutine(Routine routine) {
    return scene().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(uint64_t id) {
    scene().StopRoutine(id);
}

void Behaviour::StopAllCoroutines() {
    scene().StopRoutinesOf(*this);
}

}  // namespace engine
