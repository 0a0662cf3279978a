#pragma once
// Linear re-mapping of a number from one range to another, optionally clamped.
// All three forms compute in single precision.

#include <type_traits>

namespace ZarvoGame::Utilities::Extensions {

class NumberExtensions {
public:
    /// Maps `number` from [xMin, xMax] to [yMin, yMax]. An empty or reversed input range returns
    /// `number` unchanged. With `shouldClamp`, the result is tested against yMin first, then yMax.
    static float Remap(float number, float xMin, float xMax, float yMin, float yMax,
                       bool shouldClamp = false);
    /// Converts to single precision, remaps, and widens the result: it carries single precision only.
    static double Remap(double number, double xMin, double xMax, double yMin, double yMax,
                        bool shouldClamp = false);
    /// Remaps in single precision and truncates toward zero (saturating outside the int range).
    static int Remap(int number, int xMin, int xMax, int yMin, int yMax, bool shouldClamp = false);

    /// Mixed argument types (a float and int literals, say) pick the form their common type names:
    /// any double gives the double form, else any float the float form, else the int form.
    template <typename A, typename B, typename C, typename D, typename E>
    requires(
        std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>&& std::is_arithmetic_v<C>&&
            std::is_arithmetic_v<D>&& std::is_arithmetic_v<E>) static auto Remap(A number, B xMin, C xMax,
                                                                                 D yMin, E yMax,
                                                                                 bool shouldClamp = false) {
        using Common = std::common_type_t<A, B, C, D, E>;
        using Form = std::conditional_t<std::is_same_v<Common, float>, float,
                                        std::conditional_t<std::is_floating_point_v<Common>, double, int>>;
        return Remap(static_cast<Form>(number), static_cast<Form>(xMin), static_cast<Form>(xMax),
                     static_cast<Form>(yMin), static_cast<Form>(yMax), shouldClamp);
    }

private:
    static float Map(float number, float xMin, float xMax, float yMin, float yMax);
};

}  // namespace ZarvoGame::Utilities::Extensions
