/*
 * Each click sends one of two commands and turns index to the other: 0 sends commands[0] and
 * leaves 1.
 */
#include "devtools/TogglePin.h"

#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

struct PinDevice {
    std::string address = "http://192.168.4.1/";
};

}  // namespace

std::string& TogglePin::DeviceAddress() {
    return ProcessStatics::Get<PinDevice>().address;
}

void TogglePin::Click() {
    const int sent = index == 1 ? 1 : 0;
    auto request = std::make_shared<zx::WebRequest>(DeviceAddress() + "?" + commands[sent]);
    StartRoutine(Send(std::move(request)));
    index = 1 - sent;
}

zx::Routine TogglePin::Send(std::shared_ptr<zx::WebRequest> request) {
    // The routine's own shared pointer keeps the request alive until the wait ends.
    co_await zx::WaitForRequest(*request);
}

}  // namespace Zandrix
