/*
 * Runs one brick from set-up through its strikes to its break. Start prepares what the kind needs;
 * BallHit then sends each strike to that kind's handler, which takes a point, gives feedback, pays
 * through the HUD panel unless it is a buff block, and calls Die at the end. The stone handler
 * keeps healthCount equal to stone plus gem points, the total that set-up splits again. The punch,
 * the money text's rise and its fade each keep their tween, so the next strike can cancel it.
 * Start has to run before the first strike, because it records the rest scale and builds the
 * coins.
 */
#include "shooter/WallController.h"

#include "hud/GamePanel.h"
#include "level/LevelManager.h"
#include "menus/ScreenPanel.h"
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "shooter/CurrentLevelManager.h"
#include "utilities/ListExtensions.h"
#include "utilities/NumberExtensions.h"

#include <glm/common.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <string>

namespace ZarvoGame {
namespace {

using Game::Scripts::UI::GamePanel;
using Utilities::Extensions::ListExtensions;
using Utilities::Extensions::NumberExtensions;

// A money block's mesh never gets flatter than this, however few points are left.
constexpr float kMinMoneyMeshHeight = 5.0f;
// Coins close this fraction of the way to their slot per second of play.
constexpr float kCoinSettleRate = 5.0f;
// A broken-off stone part is visible this long before it is put away.
constexpr float kStonePartLifetime = 3.0f;
// The rising money text stays opaque for this share of its rise, then fades out.
constexpr float kMoneyOpaqueShare = 0.35f;
// The punch grows the brick by this factor when no end scale is configured.
constexpr float kDefaultPunchFactor = 1.3f;

void ShowNumber(engine::TextLabel* label, int value) {
    if (label) label->text = std::to_string(value);
}

// A null object is skipped, so callers can pass optional scene parts straight from their
// references.
void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(engine::Transform* transform, bool shown) {
    if (transform) transform->GetSceneObject().SetActive(shown);
}

GamePanel* Panel() {
    return Game::Scripts::UI::ScreenPanel<GamePanel>::Get();
}

// The level manager has to exist before this is called. The current level may be absent, so
// callers test the result for null.
CurrentLevelManager* Bookkeeping() {
    return Game::Scripts::LevelManagement::LevelManager::Instance()->currentLevelManager.Get();
}

}  // namespace

// The tweens, the text's alpha and the struck event are left out of this table: they belong to the
// running game and are not registered.
RS_DEFINE(WallController, "ZarvoGame") {
    type.Field("particles", &WallController::particles)
        .Field("amIMoney", &WallController::amIMoney)
        .Field("moneyMeshScaleVector", &WallController::moneyMeshScaleVector)
        .Field("healthText", &WallController::healthText)
        .Field("maxHealthCount", &WallController::maxHealthCount)
        .Field("healthCount", &WallController::healthCount)
        .Field("moneyHealth", &WallController::moneyHealth)
        .Field("mainObject", &WallController::mainObject)
        .Field("moneyMesh", &WallController::moneyMesh)
        .Field("moneyRect", &WallController::moneyRect)
        .Field("startScale", &WallController::startScale)
        .Field("endScale", &WallController::endScale)
        .Field("doTime", &WallController::doTime)
        .Field("moneyText", &WallController::moneyText)
        .Field("startPosY", &WallController::startPosY)
        .Field("endPosY", &WallController::endPosY)
        .Field("moneyTime", &WallController::moneyTime)
        .Field("brickDolar", &WallController::brickDolar)
        .Field("startScaleVectorY", &WallController::startScaleVectorY)
        .Field("amIHit", &WallController::amIHit)
        .Field("amICoin", &WallController::amICoin)
        .Field("coinTransformEmpty", &WallController::coinTransformEmpty)
        .Field("firstCoinTransform", &WallController::firstCoinTransform)
        .Field("coinBetweenDistance", &WallController::coinBetweenDistance)
        .Field("coinTemplate", &WallController::coinTemplate)
        .Field("listOfCoinTransform", &WallController::listOfCoinTransform)
        .Field("listOfCoins", &WallController::listOfCoins)
        .Field("amIStone", &WallController::amIStone)
        .Field("maxStoneHealth", &WallController::maxStoneHealth)
        .Field("stoneHealth", &WallController::stoneHealth)
        .Field("gemHealth", &WallController::gemHealth)
        .Field("breakStoneCount", &WallController::breakStoneCount)
        .Field("stoneObject", &WallController::stoneObject)
        .Field("gemObject", &WallController::gemObject)
        .Field("textStoneObject", &WallController::textStoneObject)
        .Field("textGemObject", &WallController::textGemObject)
        .Field("listOfStoneControllers", &WallController::listOfStoneControllers)
        .Field("gemTransform", &WallController::gemTransform)
        .Field("choosenController", &WallController::choosenController)
        .Field("amIBuff", &WallController::amIBuff)
        .Field("incomeMultiplier", &WallController::incomeMultiplier)
        .Field("incomeTime", &WallController::incomeTime)
        .Field("inifinitySpeed", &WallController::inifinitySpeed)
        .Field("amIBroken", &WallController::amIBroken)
        .Method("BallHit", &WallController::BallHit)
        .Method("CoinHit", &WallController::CoinHit)
        .Method("StoneHit", &WallController::StoneHit)
        .Method("BuffHit", &WallController::BuffHit)
        .Method("MoneyHit", &WallController::MoneyHit)
        .Method("Die", &WallController::Die)
        .Method("ResetScale", &WallController::ResetScale)
        .Method("SetActiveCloserForText", &WallController::SetActiveCloserForText)
        .Method("OnBuffOneIsTriggered", &WallController::OnBuffOneIsTriggered);
}

// The order of the tests is the priority: a brick with both amICoin and amIMoney set is a coin
// stack and never reaches the money code.
WallController::Kind WallController::kind() const {
    if (amICoin) return Kind::Coin;
    if (amIStone) return Kind::Stone;
    if (amIBuff) return Kind::Buff;
    if (amIMoney) return Kind::Money;
    return Kind::Plain;
}

// ---- Set-up ----------------------------------------------------------------------------------

void WallController::Start() {
    // A brick that is already broken at set-up reports to the win control here rather than through
    // Die. It also hides its whole object, where Die hides mainObject.
    if (amIBroken) {
        if (CurrentLevelManager* level = Bookkeeping()) level->WinControl(this);
        GetSceneObject().SetActive(false);
    }
    const Kind brickKind = kind();
    // CoinHit shows no number, punch or money text, so a coin stack skips the scale and label
    // set-up below.
    if (brickKind == Kind::Coin) {
        BuildCoinStack();
        return;
    }
    if (brickKind == Kind::Stone) SetUpStone();
    if (brickKind == Kind::Money) {
        if (engine::Transform* mesh = moneyMesh.Get()) {
            // Read before ScaleMoneyMesh runs, because that call overwrites the mesh's y scale and
            // needs the original height as one end of its range. The saved vector also supplies
            // the x and z it writes back.
            startScaleVectorY = mesh->localScale().y;
            moneyMeshScaleVector = mesh->localScale();
        }
        engine::TextLabel* label = healthText.Get();
        moneyRect = label ? label->GetSceneObject().GetComponent<engine::RectTransform>() : nullptr;
        ScaleMoneyMesh();
    }
    // The money text stays hidden until the first paying strike raises it.
    SetActiveCloserForText();
    startScale = GetTransform().localScale();
    // The squared length is compared, so an end scale shorter than 0.00001 counts as not
    // configured. A rest scale of 2 on an axis then punches up to 2.6.
    if (glm::length2(endScale) < 1e-10f) endScale = startScale * kDefaultPunchFactor;
    // Stone bricks are left out of the number below because SetUpStone fills their own stone and
    // gem labels.
    if (!healthText)
        engine::Log::Info(GetSceneObject().Name() + "Iam");
    else if (brickKind != Kind::Stone)
        ShowNumber(healthText.Get(), healthCount);
}

// Fills two lists in the same order, lowest first: fixed slots and the coins standing in them.
// Update pairs them by index, so both must keep that order.
void WallController::BuildCoinStack() {
    engine::Transform* first = firstCoinTransform.Get();
    engine::Transform* stack = coinTransformEmpty.Get();
    // The first coin in the scene only marks where the stack begins; coins made from the template
    // take its place.
    SetShown(first, false);
    if (!coinTemplate) engine::Log::Warning("Coin stack '{}' has no coin template", GetSceneObject().Name());
    const glm::vec3 lowest = first ? first->position() : GetTransform().position();
    for (int i = 0; i < healthCount; ++i) {
        // With the default spacing of 0.124, three points give heights of 0, 0.124 and 0.248 above
        // the lowest position.
        const glm::vec3 position =
            lowest + glm::vec3(0.0f, coinBetweenDistance * static_cast<float>(i), 0.0f);
        engine::SceneObject* slot = engine::SceneObject::Create("EmptyTransform", stack);
        slot->GetTransform().SetPosition(position);
        listOfCoinTransform.emplace_back(&slot->GetTransform());
        // Without a template the slots are still made but listOfCoins stays empty, and CoinHit
        // then breaks the stack on the first strike without paying.
        if (const engine::ObjectTemplate* coin = coinTemplate.Get())
            listOfCoins.emplace_back(engine::Instantiate(*coin, position, glm::quat(1, 0, 0, 0), stack));
    }
}

void WallController::SetUpStone() {
    // healthCount covers both layers: 10 points with a gem of 3 leave 7 for the stone. With 2
    // points left and a gem of 3 the result is -1, so the stone is gone and the gem keeps the 2.
    const int stonePoints = healthCount - gemHealth;
    if (stonePoints <= 0) {
        gemHealth = healthCount;
        ShowNumber(textGemObject.Get(), gemHealth);
        SetShown(stoneObject.Get(), false);
        return;
    }
    stoneHealth = stonePoints;
    ListExtensions::Shuffle(listOfStoneControllers);
    // The list has just been shuffled, so taking the front entry is the draw. It can be null when
    // the list or that entry is empty, which the warning below reports.
    choosenController = listOfStoneControllers.empty() ? nullptr : listOfStoneControllers.front().Get();
    // Only the chosen look shows.
    for (const auto& look : listOfStoneControllers)
        if (StoneController* variant = look.Get())
            variant->GetSceneObject().SetActive(variant == choosenController.Get());
    if (!choosenController)
        engine::Log::Warning("Stone brick '{}' has no look to break", GetSceneObject().Name());
    else if (PartStep() <= 0)
        engine::Log::Warning("Stone brick '{}' cannot break off {} parts from {} stone points",
                             GetSceneObject().Name(), PartCount(), maxStoneHealth);

    if (maxStoneHealth > stoneHealth) {
        // Restored with points lost: the parts those strikes broke off are gone already.
        const int step = PartStep();
        for (int i = maxStoneHealth; i >= stoneHealth && step > 0; --i) {
            if (i % step != 0 || breakStoneCount >= PartCount()) continue;
            if (engine::Rigidbody* part = Part(breakStoneCount)) part->GetSceneObject().SetActive(false);
            ++breakStoneCount;
        }
    }
    // The gem stays out of sight until StoneHit takes the last stone point and shows it.
    SetShown(gemTransform.Get(), false);
    ShowNumber(textStoneObject.Get(), stoneHealth);
}

int WallController::PartCount() const {
    const StoneController* look = choosenController.Get();
    return look ? static_cast<int>(look->stoneParts.listOfStoneBodies.size()) : 0;
}

// The division rounds down: 10 points over 4 parts give a step of 2, while 3 points over 4 parts
// give 0. Callers must test for 0 before using the step as a divisor; at 0 no part breaks off.
int WallController::PartStep() const {
    const int parts = PartCount();
    return parts > 0 ? maxStoneHealth / parts : 0;
}

// Returns null for a missing look, an index outside the list or an empty entry, so callers need
// one check for all three.
engine::Rigidbody* WallController::Part(int index) const {
    const StoneController* look = choosenController.Get();
    if (!look || index < 0 || index >= PartCount()) return nullptr;
    return look->stoneParts.listOfStoneBodies[static_cast<std::size_t>(index)].Get();
}

// ---- Every frame -----------------------------------------------------------------------------

void WallController::Update() {
    // Nothing moves until CoinHit sets amIHit, since the coins are created exactly in their slots.
    if (!amIHit || amIBroken || kind() != Kind::Coin) return;
    // Capped at 1 so that a long frame cannot carry a coin past its slot: 0.25 seconds would give
    // 1.25. A frame of 0.02 seconds closes a tenth of the remaining gap.
    const float t = std::min(1.0f, engine::Time::deltaTime() * kCoinSettleRate);
    // Slots are never removed, so after a strike they outnumber the coins. With the front coin
    // gone, the coin from slot 1 has index 0 and sinks to slot 0, and the ones above follow in the
    // same way.
    const std::size_t count = std::min(listOfCoins.size(), listOfCoinTransform.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject* coin = listOfCoins[i].Get();
        const engine::Transform* slot = listOfCoinTransform[i].Get();
        if (!coin || !slot) continue;
        engine::Transform& at = coin->GetTransform();
        at.SetPosition(glm::mix(at.position(), slot->position(), t));
    }
}

// ---- Strikes ---------------------------------------------------------------------------------

void WallController::BallHit() {
    // Raised before the handler runs, so listeners see the brick with its points as they were
    // before this strike.
    struck.Invoke();
    switch (kind()) {
        case Kind::Coin:
            CoinHit();
            break;
        case Kind::Stone:
            StoneHit();
            break;
        case Kind::Buff:
            BuffHit();
            break;
        case Kind::Money:
        case Kind::Plain:
            MoneyHit();
            break;
    }
}

// The strike that takes the last coin pays and then falls through to Die. A stack that is already
// empty goes there directly, with no payment.
void WallController::CoinHit() {
    if (!listOfCoins.empty()) {
        Pay();
        amIHit = true;
        healthCount -= 1;
        engine::SceneObject* lowest = listOfCoins.front().Get();
        if (engine::ParticleSystem* effect = particles.Get()) {
            effect->Clear();
            // The stack shares one effect, so it is moved to the coin being knocked out before it
            // plays.
            if (lowest) effect->GetTransform().SetPosition(lowest->GetTransform().position());
            effect->Play();
        }
        SetShown(lowest, false);
        // Erasing the front shifts every remaining coin down one index, and this is what gives
        // each a lower slot in Update. Removing from any other place would leave the coins below
        // it where they are.
        listOfCoins.erase(listOfCoins.begin());
        if (!listOfCoins.empty()) return;
    }
    Die();
}

// Stone points go first, and the strike that takes the last one only uncovers the gem. Gem points
// start to fall with the next strike.
void WallController::StoneHit() {
    if (stoneHealth + gemHealth == 0) {
        Die();
        return;
    }
    if (stoneHealth != 0) {
        const int step = PartStep();
        // Tested before the point is taken, so 10 stone points with a step of 2 lose parts at 10,
        // 8, 6, 4 and 2. The count check stops this once the parts run out: with 4 parts, the
        // strike at 2 breaks nothing off.
        if (step > 0 && stoneHealth % step == 0 && breakStoneCount < PartCount()) BreakOffPart();
        stoneHealth -= 1;
        ShowNumber(textStoneObject.Get(), stoneHealth);
        if (stoneHealth == 0) {
            SetShown(gemTransform.Get(), true);
            ShowNumber(textGemObject.Get(), gemHealth);
            SetShown(stoneObject.Get(), false);
        }
        // Kept as the sum because SetUpStone subtracts gemHealth from it to find the stone points
        // again.
        healthCount = stoneHealth + gemHealth;
    } else {
        gemHealth -= 1;
        PlayHitEffect();
        ShowNumber(textGemObject.Get(), gemHealth);
        healthCount = gemHealth;
        Punch();
    }
    // Both layers pay the same amount, and the payment comes before a possible break, so the last
    // gem point is paid too.
    Pay();
    ShowMoneyText();
    if (gemHealth == 0) Die();
}

void WallController::BreakOffPart() {
    engine::Rigidbody* part = Part(breakStoneCount);
    // Counted even when the entry turns out to be empty, so the next break moves on to the
    // following part instead of trying this one again.
    ++breakStoneCount;
    if (!part) return;
    CurrentLevelManager* level = Bookkeeping();
    // Off the ring, so it falls where it broke instead of turning on.
    part->GetTransform().SetParent(level ? &level->GetTransform() : nullptr, true);
    // A kinematic body ignores forces and gravity; clearing the flag is what lets the part fall.
    part->SetIsKinematic(false);
    // The bookkeeping runs the removal: this brick may break (and stop its routines) sooner.
    engine::Behaviour& runner =
        level && level->isActiveAndEnabled() ? static_cast<engine::Behaviour&>(*level) : *this;
    runner.StartRoutine(Destroyer(&part->GetSceneObject()));
}

// Takes points without paying. From 2 points, the first strike punches and returns; the second
// reaches 0, hands over the buff values, opens the chooser and breaks the brick.
void WallController::BuffHit() {
    if (healthCount != 0) {
        healthCount -= 1;
        ShowNumber(healthText.Get(), healthCount);
        PlayHitEffect();
        if (healthCount > 0) {
            Punch();
            return;
        }
        if (healthCount == 0) {
            if (GamePanel* panel = Panel()) {
                // The values are stored before BuffOpener is called below, so the panel already
                // holds this brick's buff when the chooser opens.
                panel->buffIncomeMultiplier = incomeMultiplier;
                panel->buffIncomeTime = incomeTime;
                panel->buffInfinityBallSpeed = inifinitySpeed;
            }
        }
    }
    if (GamePanel* panel = Panel()) panel->BuffOpener(true);
    Die();
}

void WallController::MoneyHit() {
    healthCount -= 1;
    ShowNumber(healthText.Get(), healthCount);
    PlayHitEffect();
    // Plain bricks share this handler but have no mesh to shrink. The call follows the subtraction
    // so that the height matches the points now left.
    if (kind() == Kind::Money) ScaleMoneyMesh();
    Pay();
    ShowMoneyText();
    if (healthCount == 0)
        Die();
    else
        Punch();
}

void WallController::Die() {
    // The win control is told first, so amIBroken is still false on this brick while WinControl
    // runs. Code there should go by the brick it is given, not by that flag.
    if (CurrentLevelManager* level = Bookkeeping()) level->WinControl(this);
    // Update tests this flag and stops moving the coins of a broken stack.
    amIBroken = true;
    SetShown(mainObject.Get(), false);
}

// ---- Feedback --------------------------------------------------------------------------------

void WallController::Pay() {
    // The amount is read at each strike, so a change that Income makes to brickDolar counts from
    // the next payment on.
    if (GamePanel* panel = Panel()) panel->IncreaseMoney(brickDolar);
}

void WallController::PlayHitEffect() {
    if (engine::ParticleSystem* effect = particles.Get()) {
        // Particles left from the previous strike are removed first, so quick strikes restart the
        // burst instead of piling up.
        effect->Clear();
        effect->Play();
    }
}

// Grows the brick to endScale and lets ResetScale bring it back. Each half takes doTime, so the
// default of 0.1 makes a punch of 0.2 seconds.
void WallController::Punch() {
    engine::Transform& body = GetTransform();
    if (hitTweener.IsSet()) {
        hitTweener.Kill();
        // A cancelled tween leaves the brick at an in-between size; going back to the rest scale
        // makes each punch start from the same size.
        body.SetLocalScale(startScale);
    }
    hitTweener =
        engine::Tweens::Scale(&body, endScale, doTime).SetLink(this).OnComplete([this] { ResetScale(); });
}

void WallController::ResetScale() {
    // Stored in the same member as the growing half, so a strike during the way back can cancel
    // this half too.
    hitTweener = engine::Tweens::Scale(&GetTransform(), startScale, doTime).SetLink(this);
}

// Only one text exists per brick, so a new strike restarts it from startPosY instead of adding
// another.
void WallController::ShowMoneyText() {
    engine::TextLabel* label = moneyText.Get();
    if (!label) return;
    engine::Transform& at = label->GetTransform();
    if (moneyTweener.IsSet()) {
        moneyTweener.Kill();
        glm::vec3 local = at.localPosition();
        local.y = startPosY;
        at.SetLocalPosition(local);
    }
    // An old fade left running would go on pulling the alpha down while the new text should be
    // opaque.
    if (moneyFade_.IsSet()) moneyFade_.Kill();
    label->GetSceneObject().SetActive(true);
    // Written like the prices, so the purse, the buttons and the strikes speak one language.
    // Appended, not prefixed: GCC 12 warns falsely on "$" + std::to_string(...) at -O3.
    std::string text(1, '$');
    text += std::to_string(brickDolar);
    label->text = std::move(text);
    // The previous fade may have ended at 0, so the text has to be made opaque again before it
    // rises.
    SetMoneyTextAlpha(1.0f);
    // Quick and fading: a stream of strikes never leaves a wall of text over the field.
    moneyTweener = engine::Tweens::LocalMoveY(&at, endPosY, moneyTime)
                       .SetEase(engine::Ease::OutCubic)
                       .SetLink(this)
                       .OnComplete([this] { SetActiveCloserForText(); });
    // Delay and fade add up to the time of the rise: with a moneyTime of 1, the text is opaque for
    // 0.35 seconds and fades for 0.65, reaching 0 as the move ends and hides it.
    moneyFade_ = engine::Tweens::To([this] { return moneyAlpha_; }, [this](float a) { SetMoneyTextAlpha(a); },
                                    0.0f, moneyTime * (1.0f - kMoneyOpaqueShare))
                     .SetDelay(moneyTime * kMoneyOpaqueShare)
                     .SetLink(this);
}

// The alpha is also kept in moneyAlpha_, which the fade reads as its current value. Text and
// outline change together, or the outline would remain after the letters had gone.
void WallController::SetMoneyTextAlpha(float alpha) {
    moneyAlpha_ = alpha;
    if (engine::TextLabel* label = moneyText.Get()) {
        label->color.a = alpha;
        label->outlineColor.a = alpha;
    }
}

void WallController::SetActiveCloserForText() {
    if (engine::TextLabel* label = moneyText.Get()) label->GetSceneObject().SetActive(false);
}

void WallController::ScaleMoneyMesh() {
    moneyHealth = static_cast<float>(healthCount);
    // The input range runs from the start height down to 0, so the points pass through as they are.
    float height = NumberExtensions::Remap(static_cast<float>(healthCount), startScaleVectorY, 0.0f,
                                           static_cast<float>(maxHealthCount), 0.0f);
    if (height < kMinMoneyMeshHeight) height = kMinMoneyMeshHeight;
    // Only y follows the points; x and z keep the values saved in Start, so the block gets lower
    // but not narrower.
    moneyMeshScaleVector.y = height;
    if (engine::Transform* mesh = moneyMesh.Get()) mesh->SetLocalScale(moneyMeshScaleVector);
}

// ---- Buffs and timed routines ----------------------------------------------------------------

void WallController::OnBuffOneIsTriggered() {
    // A broken (hidden) brick pays nothing more; its routine could not run anyway.
    if (!GetSceneObject().activeInHierarchy()) return;
    StartRoutine(Income());
}

// Raises brickDolar for the buff's duration and then divides it back. With a brickDolar of 2 and a
// multiplier of 3, strikes pay 6 during the wait and 2 again afterwards, as long as the panel
// still holds the 3.
engine::Routine WallController::Income() {
    const GamePanel* panel = Panel();
    if (!panel) co_return;
    brickDolar *= panel->buffIncomeMultiplier;
    // Copied before the wait, so a later change of the panel's time does not alter a wait already
    // running.
    const float duration = static_cast<float>(panel->buffIncomeTime);
    co_await engine::WaitForSeconds{duration};
    panel = Panel();  // looked up again: the wait spans frames
    if (!panel) co_return;
    const int multiplier = panel->buffIncomeMultiplier;
    // Integer division by 0 is undefined in C++, so the routine ends here and brickDolar stays as
    // it is.
    if (multiplier == 0) {
        engine::Log::Warning("Income buff of '{}' cannot end: the multiplier is 0", GetSceneObject().Name());
        co_return;
    }
    brickDolar /= multiplier;
}

// Hides the part after the wait and does not destroy it. The object is looked up through its
// reference only then, and a null result is skipped.
engine::Routine WallController::Destroyer(engine::Ref<engine::SceneObject> go) {
    co_await engine::WaitForSeconds{kStonePartLifetime};
    SetShown(go.Get(), false);
}

}  // namespace ZarvoGame
