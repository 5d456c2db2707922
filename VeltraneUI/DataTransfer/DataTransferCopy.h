#pragma once

#include "DataTransfer/DataArchive.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

// The texts of the export and import sheets and of saving an export, in every interface language.
// The two sheet titles are the privacy centre's names of the two actions, so the words match.
namespace VeltraneUI::DataTransferCopy {

[[nodiscard]] std::string_view exportTitle(Language language) noexcept;
[[nodiscard]] std::string exportIntro(Language language);            // one paragraph
[[nodiscard]] std::string_view includedHeader(Language language) noexcept;
[[nodiscard]] std::string_view eventsLabel(Language language) noexcept;
[[nodiscard]] std::string_view remindersLabel(Language language) noexcept;
[[nodiscard]] std::string_view excludedHeader(Language language) noexcept;
[[nodiscard]] std::string_view excludedSystemEvents(Language language) noexcept;
[[nodiscard]] std::string_view excludedPreferences(Language language) noexcept;
[[nodiscard]] std::string_view exportButton(Language language) noexcept;
[[nodiscard]] std::string_view cancelButton(Language language) noexcept;

[[nodiscard]] std::string_view importTitle(Language language) noexcept;
[[nodiscard]] std::string importIntro(Language language);
[[nodiscard]] std::string_view chooseAnotherFile(Language language) noexcept;
[[nodiscard]] std::string_view planHeader(Language language) noexcept;
[[nodiscard]] std::string note(Language language);
[[nodiscard]] std::string_view importButton(Language language) noexcept;
[[nodiscard]] std::string_view chooseFile(Language language) noexcept;

// The message of an import error; the payloads are not shown.
[[nodiscard]] std::string_view message(const DataArchive::ImportError& error, Language language) noexcept;
// The plan row of a disposition.
[[nodiscard]] std::string_view label(DataArchive::Disposition disposition, Language language) noexcept;

// "1 item", "12 items", "12 條", "12件", ...: plain digits, no grouping.
[[nodiscard]] std::string itemCountText(std::int64_t count, Language language);

// Shown when an import could not save some of its records.
[[nodiscard]] std::string_view importWriteFailure(Language language) noexcept;
// Shown when an export could not be written where the user chose.
[[nodiscard]] std::string_view saveFailure(Language language) noexcept;
// The file chooser's filter name for the archive's files.
[[nodiscard]] std::string_view jsonFilterName(Language language) noexcept;

} // namespace VeltraneUI::DataTransferCopy
