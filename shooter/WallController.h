#pragma once
// One brick on a ring. A strike of a ball takes one point, shows feedback and usually pays into
// the HUD's purse; a brick whose points are gone breaks and reports to the level's win control.
// Four flags pick the kind, the first one set deciding: coin stack, stone with gem, buff block,
// money block; none makes a plain brick.

#include "platform/base/Event.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/TextLabel.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "shooter/StoneController.h"

#include <glm/vec3.hpp>
#include <vector>

namespace ZarvoGame {

class WallController : public engine::Behaviour {
    RS_OBJECT(WallController, engine::Behaviour)
public:
    enum class Kind { Coin, Stone, Buff, Money, Plain };

    engine::Ref<engine::ParticleSystem> particles;
    bool amIMoney = false;
    glm::vec3 moneyMeshScaleVector{0.0f};
    engine::Ref<engine::TextLabel> healthText;
    int maxHealthCount = 10;
    int healthCount = 10;
    float moneyHealth = 0.0f;
    engine::Ref<engine::Transform> mainObject;
    engine::Ref<engine::Transform> moneyMesh;
    engine::Ref<engine::RectTransform> moneyRect;
    engine::Tween hitTweener;
    glm::vec3 startScale{0.0f};
    glm::vec3 endScale{0.0f};
    float doTime = 0.1f;
    engine::Tween moneyTweener;
    engine::Ref<engine::TextLabel> moneyText;
    float startPosY = 0.0f;
    float endPosY = 0.0f;
    float moneyTime = 0.1f;
    int brickDolar = 1;
    float startScaleVectorY = 0.0f;
    bool amIHit = false;
    bool amICoin = false;
    engine::Ref<engine::Transform> coinTransformEmpty;
    engine::Ref<engine::Transform> firstCoinTransform;
    float coinBetweenDistance = 0.124f;
    engine::Ref<engine::ObjectTemplate> coinTemplate;
    std::vector<engine::Ref<engine::Transform>> listOfCoinTransform;
    std::vector<engine::Ref<engine::SceneObject>> listOfCoins;
    bool amIStone = false;
    int maxStoneHealth = 0;
    int stoneHealth = 0;
    int gemHealth = 0;
    int breakStoneCount = 0;
    engine::Ref<engine::SceneObject> stoneObject;
    engine::Ref<engine::SceneObject> gemObject;
    engine::Ref<engine::TextLabel> textStoneObject;
    engine::Ref<engine::TextLabel> textGemObject;
    std::vector<engine::Ref<StoneController>> listOfStoneControllers;
    engine::Ref<engine::Transform> gemTransform;
    engine::Ref<StoneController> choosenController;
    bool amIBuff = false;
    int incomeMultiplier = 0;
    int incomeTime = 0;
    int inifinitySpeed = 0;
    bool amIBroken = false;

    /// The kind the flags choose.
    Kind kind() const;

    /// Set-up: runs after the level's ring progress has been restored.
    void Start() override;
    /// Lets a struck coin stack settle.
    void Update() override;

    /// One strike of a ball.
    void BallHit();
    /// Raised by every strike, for tools that watch a game being played (one game per thread).
    static inline thread_local engine::Event<> struck;
    /// Knocks out the lowest coin and pays for it; breaks with the last coin.
    void CoinHit();
    /// Takes a stone point (breaking off a part every step) or, once the stone is gone, a gem point.
    void StoneHit();
    /// Counts down; the last point hands the buff values to the HUD and opens the chooser.
    void BuffHit();
    /// Takes a point and pays; a money block's mesh shrinks with its points.
    void MoneyHit();
    /// Reports the break to the win control and hides the brick.
    void Die();
    /// Second half of the punch: back to the rest scale.
    void ResetScale();
    /// Hides the floating money text.
    void SetActiveCloserForText();
    /// The income buff: this brick pays more for a while.
    void OnBuffOneIsTriggered();

    /// After the ring bookkeeping (which restores progress) and the turret.
    int ExecutionOrder() const override { return -10; }

private:
    engine::Routine Destroyer(engine::Ref<engine::SceneObject> go);
    engine::Routine Income();

    /// One coin per point from the lowest slot up, and the slots they settle into.
    void BuildCoinStack();
    /// Splits the points into stone and gem, picks the look and drops parts already lost.
    void SetUpStone();
    /// Parts of the chosen look.
    int PartCount() const;
    /// Stone points per part; 0 when the look cannot be broken evenly.
    int PartStep() const;
    engine::Rigidbody* Part(int index) const;
    /// The next part falls off the ring and is put away a little later.
    void BreakOffPart();
    void Pay();
    void PlayHitEffect();
    void Punch();
    void ShowMoneyText();
    /// The money block's mesh follows its points, never below a floor.
    void ScaleMoneyMesh();
    void SetMoneyTextAlpha(float alpha);

    engine::Tween moneyFade_;
    float moneyAlpha_ = 1.0f;
};

}  // namespace ZarvoGame
