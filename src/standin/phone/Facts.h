#pragma once

namespace standin {

class Phone;

/// Answers what the game asks about the device: a phone in China with this machine's memory, disk and network, no
/// notch and no other apps.
void ProvideFacts(Phone& phone);

}  // namespace standin
