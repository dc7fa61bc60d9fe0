#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace soul {

class SaveSlot;

/// The delete-save dialog: wipes the current save file and refreshes the slots.
class WarningMessage : public platform::Component {
  public:
    std::vector<platform::Ref<SaveSlot>> slots;

    void DeleteSave();
};

}  // namespace soul
