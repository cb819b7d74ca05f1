#include "traffic/PoliceChaser.h"

#include "frame/Bus.h"

namespace Zandrix {

void PoliceChaser::OnStart() {
    AutonomousVehicle::OnStart();
    Bus::Instance().Wrecked.Add(*this, [this] { Stop(); });
}

void PoliceChaser::Stop() {
    stopped = true;
    VehicleForwardSpeed = 0.0f;
    vehicleLateralSpeed = 0.0f;
}

}  // namespace Zandrix
