// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/controls.h"

#include "core/study.h"

#include <array>

namespace asserv {

namespace {

// Holds the fixed descriptions of the sliders and readouts and looks them up. Each table is
// indexed directly by the numeric value of its enumeration, a match that is checked at compile
// time, so finding a control by id needs no search; finding a slider by name scans the table. A
// slider row also names the readout tied to it and the Study method for its changes. The last two
// rows have neither, so a caller must test both before use.
constexpr std::array<SliderControl, 9> kSliders{{
    {SliderId::gain, "gain", 0.0f, 1.0f, 0.1f, 0.0f, ReadoutId::valeurgain, Unit::none, &Study::gainChange},
    {SliderId::tau, "tau", 1.0f, 5.0f, 1.0f, 1.0f, ReadoutId::valeurtau, Unit::none, &Study::tauChange},
    {SliderId::vitesseangulaire, "vitesseangulaire", 0.0f, 3000.0f, 100.0f, 0.0f, ReadoutId::valeurvitesseangulaire,
     Unit::speed, &Study::vitesseangulaireChange},
    {SliderId::gain2, "gain2", 0.0f, 1.0f, 0.1f, 0.0f, ReadoutId::valeurgain2, Unit::none, &Study::gain2Change},
    {SliderId::tau2, "tau2", 1.0f, 5.0f, 1.0f, 1.0f, ReadoutId::valeurtau2, Unit::none, &Study::tau2Change},
    {SliderId::coefamor, "coefamor", 0.1f, 0.99f, 0.11f, 0.1f, ReadoutId::valeurcoefamor, Unit::none,
     &Study::coefamorChange},
    {SliderId::vitesseangulaire2, "vitesseangulaire2", 0.0f, 360.0f, 10.0f, 0.0f, ReadoutId::valeurvitesseangulaire2,
     Unit::angle, &Study::vitesseangulaire2Change},
    {SliderId::rotationsousmarin, "rotationsousmarin", 0.0f, 360.0f, 10.0f, 0.0f, std::nullopt, Unit::angle, nullptr},
    {SliderId::inclinaisonlampe, "inclinaisonlampe", -45.0f, 45.0f, 5.0f, 0.0f, std::nullopt, Unit::angle, nullptr},
}};

// The texts of the readouts tied to a slider agree with that slider's fourth number, written with
// a comma: coefamor has 0.1f there and "0,1" here. No slider row refers to frequencefinale or
// valeuranglefinal, which have an empty text.
constexpr std::array<ReadoutControl, 9> kReadouts{{
    {ReadoutId::valeurgain, "valeurgain", "0", Unit::none},
    {ReadoutId::valeurtau, "valeurtau", "1", Unit::none},
    {ReadoutId::valeurvitesseangulaire, "valeurvitesseangulaire", "0", Unit::speed},
    {ReadoutId::frequencefinale, "frequencefinale", "", Unit::speed},
    {ReadoutId::valeurgain2, "valeurgain2", "0", Unit::none},
    {ReadoutId::valeurtau2, "valeurtau2", "1", Unit::none},
    {ReadoutId::valeurcoefamor, "valeurcoefamor", "0,1", Unit::none},
    {ReadoutId::valeurvitesseangulaire2, "valeurvitesseangulaire2", "0", Unit::angle},
    {ReadoutId::valeuranglefinal, "valeuranglefinal", "", Unit::angle},
}};

// Row i must carry the id whose value is i. With gain and tau swapped, for example, row 0 would
// hold an id of value 1 and the result would be false.
constexpr bool inEnumerationOrder()
{
    for (std::size_t i = 0; i < kSliders.size(); ++i)
        if (static_cast<std::size_t>(kSliders[i].id) != i) return false;
    for (std::size_t i = 0; i < kReadouts.size(); ++i)
        if (static_cast<std::size_t>(kReadouts[i].id) != i) return false;
    return true;
}
static_assert(inEnumerationOrder(), "the tables follow their enumerations");

} // namespace

std::span<const SliderControl> sliderControls() { return kSliders; }
std::span<const ReadoutControl> readoutControls() { return kReadouts; }
// An id whose value lies past the table makes at() throw std::out_of_range instead of reading
// beyond the end.
const SliderControl& sliderControl(SliderId id) { return kSliders.at(static_cast<std::size_t>(id)); }
const ReadoutControl& readoutControl(ReadoutId id) { return kReadouts.at(static_cast<std::size_t>(id)); }

std::optional<SliderSetting> sliderSetting(std::string_view name)
{
    // The comparison is exact and case-sensitive; an unknown or empty name gives nullopt.
    for (const auto& s : kSliders)
        if (s.name == name) return s;
    return std::nullopt;
}

} // namespace asserv
