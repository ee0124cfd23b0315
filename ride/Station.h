#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ride/SpeedAndForce.h"

namespace Velocor::Track {

class Track;
class TrackCart;

// A station on the piece of its own object: it brakes every cart on the piece, catches
// the listed ones, holds a caught cart still for waitTime seconds of physics time (for
// ever when negative, until Send()) and then drives it off. Its stages resume once per
// physics step; each stage hands over to the next by starting it.
class Station : public engine::Component {
public:
    static constexpr float kDefaultWaitTime = 5.0f;
    static constexpr float kDefaultSpeedTolerance = 0.01f;
    float waitTime = kDefaultWaitTime;  // not a number: the default, with a warning, at start
    std::vector<engine::Ref<TrackCart>> cartsToStop;
    static constexpr SpeedAndForce kStartingForce{10.0f, 5.0f, ActDirection::Forward};
    static constexpr SpeedAndForce kStoppingForce{0.0f, 10.0f, ActDirection::Both};

    // Given to the piece while a cart is sent off, and while waiting for and stopping one.
    std::shared_ptr<SpeedAndForce> startingForce = std::make_shared<SpeedAndForce>(kStartingForce);
    std::shared_ptr<SpeedAndForce> stoppingForce = std::make_shared<SpeedAndForce>(kStoppingForce);
    // How close to the stopping speed counts as stopped; not a finite number of at least 0:
    // the default, with a warning, at start.
    float speedTolerance = kDefaultSpeedTolerance;

    engine::Event<TrackCart*> onCartArriving;  // a listed cart was caught: braking begins
    engine::Event<TrackCart*> onCartArrived;   // it has stopped: the hold begins
    engine::Event<TrackCart*> onCartLeaving;   // it is being sent off
    engine::Event<TrackCart*> onCartLeft;      // the station's cart is no longer on the piece

    engine::Ref<Track> track;
    engine::Ref<TrackCart> currentCart;
    float waitStartTime = 0.0f;  // physics time the hold began; infinity for an endless hold
    bool holdCart = false;

    // Sends the held cart off. Ignored, with a warning, while no cart is held.
    void Send();
    // Whether the station's cart is still on its piece; when not, forgets the cart and
    // raises onCartLeft.
    bool VerifyCart();

protected:
    void Start() override;

private:
    engine::Routine WaitForCart();
    engine::Routine StopTheCart();
    engine::Routine WaitForLoading();
    engine::Routine StartTheCart();
    TrackCart* ListedCartOnPiece() const;
    // Puts the designer's times and tolerances the station cannot use back to its defaults.
    void MakeSettingsUsable();
};

}  // namespace Velocor::Track
