#pragma once

#include "standin/phone/Phone.h"

namespace standin {

/// The phone's photo gallery: pictures that the game saves land in "Gallery" in the user folder, one file each,
/// never over an earlier one. With `Phone::Request::Gallery` answered `Fail` or `No` it refuses them.
class Gallery {
public:
    explicit Gallery(Phone& phone);

    static std::filesystem::path Folder();
    /// The pictures saved since the phone was made, oldest first.
    const std::vector<std::filesystem::path>& saved() const { return m_saved; }

private:
    bool Save(const std::filesystem::path& source);

    Phone& m_phone;
    std::vector<std::filesystem::path> m_saved;
};

}  // namespace standin
