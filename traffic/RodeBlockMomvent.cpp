#include "traffic/RodeBlockMomvent.h"

#include "frame/Bus.h"

namespace Zandrix {

void RodeBlockMomvent::OnStart() {
    Bus::Instance().Wrecked.Add(*this, [this] { speed = 0.0f; });
}

}  // namespace Zandrix
