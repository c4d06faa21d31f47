// The view hands out the run's actors read-only: a changing call on one,
// copying it out into a changeable holder or handing it on as a changeable
// pointer does not compile.
#include <type_traits>
#include <utility>

#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimatedSkeleton.h"
#include "src/battle/MonsterSkeleton.h"
#include "src/battle/RunView.h"
#include "src/battle/StageItemSkeleton.h"

// Checks at compile time that actors reached through a const RunView cannot be changed. The
// assertions use view() only inside decltype, which evaluates nothing, so it needs no definition.
// Two changeable holders first prove that the test for change works; then readOnly is applied to
// members of each state.
const RunView& view();   // only looked at, never called

namespace {

template <class Held>
concept movable = requires(Held held) {
    held->setVisible(false);
};

// Decay gives the type an auto copy would have. A holder that is read-only only while const would
// become changeable in such a copy.
template <class Held>
concept copiedMovable = std::is_constructible_v<std::decay_t<Held>, Held> && movable < std::decay_t<Held>
& > ;

// The last condition keeps unrelated types from passing merely because they fail the first three.
template <class Held, class Actor>
constexpr bool readOnly = !movable<Held> && !copiedMovable<Held> && !std::is_convertible_v<Held, Actor*> &&
                          std::is_convertible_v<Held, const Actor*>;

// Without these positive cases, a concept that is false for everything would let the readOnly
// checks pass.
static_assert(movable<eng::AnimatedSkeleton*>);
static_assert(movable<DeepConstPtr<eng::AnimatedSkeleton>&>);
// The inner parentheses matter: without them decltype gives the member's declared type and loses
// the const of the view.
static_assert(readOnly<decltype((view().heroState().hero)), eng::AnimatedSkeleton>);
static_assert(readOnly<decltype((view().heroState().bladeLight)), eng::Sprite>);
static_assert(readOnly<decltype((view().bossState().boss)), MonsterSkeleton>);
static_assert(readOnly<decltype((view().bossState().bossMates[0])), MonsterSkeleton>);
static_assert(readOnly<decltype((view().bossState().bossStrikes[0][0])), eng::AnimatedSkeleton>);
static_assert(readOnly<decltype((view().bossState().warnLines[0])), eng::Sprite>);
static_assert(readOnly<decltype((view().pickupsState().healPickup)), StageItemSkeleton>);
static_assert(readOnly<decltype((view().pickupsState().magnetEffect)), eng::AnimatedSkeleton>);
static_assert(readOnly<decltype((view().pickupsState().coins[0])), StageItemSkeleton>);
static_assert(readOnly<decltype((view().skillsState().shieldEffect)), eng::AnimatedSkeleton>);
static_assert(readOnly<decltype((view().skillsState().helpHero)), eng::AnimatedSkeleton>);
static_assert(readOnly<decltype((view().endState().winChest)), eng::AnimatedSkeleton>);
static_assert(readOnly<decltype(view().bosses()[0]), MonsterSkeleton>);
// Dereferencing yields a reference, which is never const itself, so it is removed first.
static_assert(std::is_const_v<std::remove_reference_t<decltype(*view().heroState().heroInfo)>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(*view().coreState().stageInfo)>>);

}   // namespace
