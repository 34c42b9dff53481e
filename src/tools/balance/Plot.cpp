/*
 * Draws four stacked panels into one SVG string, each with its own axis, bars, whiskers and
 * legend. BalanceSvg turns the runs into series of one Spread per stage and hands them to Panel
 * with a top position that moves down by a fixed step. Panel appends to the shared stream, and
 * since SVG paints in document order, the order of its writes decides what covers what. Values
 * stay in their raw unit until Panel multiplies them by its scale.
 */
#include "tools/balance/Plot.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameShape.hpp"
#include "tools/balance/ReportText.hpp"
#include "tools/balance/Statistics.hpp"

namespace balance {

namespace {

constexpr double kPlotWidth = 960;  // SVG pixels
constexpr double kPanelHeight = 200;
constexpr double kPanelGap = 56;
constexpr double kLeft = 70, kRight = 20, kTop = 48, kBottom = 16;

// A round top for an axis that holds `v`.
double NiceMax(double v) {
    // Panel divides by this result, so an empty or all-zero panel needs a positive top; log10
    // would also fail here.
    if (v <= 0) return 1;
    // `p` is the power of ten at or below `v`, and the first multiple that holds `v` wins: 23
    // gives 25, 37 gives 50, 60 gives 100.
    const double p = std::pow(10, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (v <= m * p) return m * p;
    return 10 * p;
}

// Panel indexes `values` by stage without a check, so each series must hold at least
// shape::kStages entries.
struct Series {
    std::string name, colour;
    std::vector<Spread> values;  // one per stage
};

// One panel: bars of the medians per stage (several series side by side), the range over the
// seeds as a whisker.
void Panel(std::ostringstream& svg, double top, const std::string& title, const std::string& unit,
           const std::vector<Series>& series, double scale = 1) {
    const double width = kPlotWidth - kLeft - kRight, band = width / shape::kStages;
    // The highest whisker, not the highest median, sets the axis, so no range sticks out of the
    // panel. It is taken after scaling, which gives round tops in the printed unit.
    double top_value = 0;
    for (const Series& s : series)
        for (const Spread& v : s.values) top_value = std::max(top_value, v.max * scale);
    const double axisMax = NiceMax(top_value);
    // Takes an unscaled value; SVG y grows downwards, hence the subtraction. With scale 1/60 and
    // an axis top of 2 minutes, 90 seconds is 1.5 minutes and lies 150 pixels above the panel's
    // bottom.
    auto y = [&](double v) { return top + kPanelHeight - v * scale / axisMax * kPanelHeight; };
    svg << "<text x='" << kLeft << "' y='" << top - 10 << "' class='title'>" << Esc(title) << "</text>\n";
    for (int i = 0; i <= 4; ++i) {
        const double v = axisMax * i / 4, yy = top + kPanelHeight - kPanelHeight * i / 4;
        svg << "<line x1='" << kLeft << "' x2='" << kLeft + width << "' y1='" << yy << "' y2='" << yy
            << "' class='grid'/><text x='" << kLeft - 6 << "' y='" << yy + 4 << "' class='tick' "
            << "text-anchor='end'>" << Number(v) << "</text>\n";
    }
    svg << "<text x='14' y='" << top + kPanelHeight / 2 << "' class='tick' transform='rotate(-90 14 "
        << top + kPanelHeight / 2 << ")' text-anchor='middle'>" << Esc(unit) << "</text>\n";
    // The bars share 70% of a stage's band, with 15% left free on either side. The floor of 1
    // avoids dividing by zero for an empty series list.
    const double barWidth = band * 0.7 / static_cast<double>(std::max<size_t>(1, series.size()));
    for (int stage = 0; stage < shape::kStages; ++stage) {
        const double x0 = kLeft + band * stage + band * 0.15;
        // The shading goes in before the bars so that they are painted over it.
        if (shape::IsBossStage(stage))
            svg << "<rect x='" << kLeft + band * stage << "' y='" << top << "' width='" << band
                << "' height='" << kPanelHeight << "' class='boss'/>\n";
        for (size_t k = 0; k < series.size(); ++k) {
            const Spread& v = series[k].values[static_cast<size_t>(stage)];
            // No data leaves a gap, which differs from a median of zero.
            if (v.n == 0) continue;
            const double x = x0 + barWidth * static_cast<double>(k), cx = x + barWidth / 2;
            // The bar fills 90% of its slot to stay apart from its neighbour. The nested title is
            // what a viewer can show as a tooltip, with the scaled figures.
            svg << "<rect x='" << x << "' y='" << y(v.median) << "' width='" << barWidth * 0.9 << "' height='"
                << top + kPanelHeight - y(v.median) << "' fill='" << series[k].colour << "'><title>stage "
                << stage + 1 << ", " << Esc(series[k].name) << ": median " << Number(v.median * scale) << ", "
                << Number(v.min * scale) << "–" << Number(v.max * scale) << "</title></rect>\n";
            if (v.max > v.min)
                svg << "<line x1='" << cx << "' x2='" << cx << "' y1='" << y(v.min) << "' y2='" << y(v.max)
                    << "' class='range'/>\n";
        }
        svg << "<text x='" << kLeft + band * (stage + 0.5) << "' y='" << top + kPanelHeight + 14
            << "' class='tick' text-anchor='middle'>" << stage + 1 << "</text>\n";
    }
    double legendX = kLeft + width;
    // Laid out from the right edge leftwards, so the series go in reverse to read in their own
    // order. The test `k-- > 0` ends the unsigned count without wrapping.
    for (size_t k = series.size(); k-- > 0;) {
        // The text width is estimated at 7 pixels per byte, plus 16 for the swatch and 10 as a
        // gap: "total" takes 61.
        legendX -= 10 + 7.0 * static_cast<double>(series[k].name.size()) + 16;
        svg << "<rect x='" << legendX << "' y='" << top - 21 << "' width='12' height='12' fill='"
            << series[k].colour << "'/><text x='" << legendX + 16 << "' y='" << top - 11 << "' class='tick'>"
            << Esc(series[k].name) << "</text>\n";
    }
}

}  // namespace

std::string BalanceSvg(const std::vector<RunSummary>& runs) {
    // 48 + 4 * 256 + 16 = 1088 pixels. A panel added below needs the 4 raised too, or it falls
    // outside the view box.
    const double height = kTop + 4 * (kPanelHeight + kPanelGap) + kBottom;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kPlotWidth << "' height='" << height
        << "' viewBox='0 0 " << kPlotWidth << " " << height << "' font-family='sans-serif'>\n"
        << "<style>.title{font-size:14px;font-weight:bold}.tick{font-size:11px;fill:#333}"
        << ".grid{stroke:#ddd;stroke-width:1}.range{stroke:#222;stroke-width:1.5}.boss{fill:#f4ecd8}</"
           "style>\n"
        << "<rect width='100%' height='100%' fill='white'/>\n"
        << "<text x='" << kLeft << "' y='22' font-size='16'>Voltrex balance, seeds " << SeedsText(runs)
        << ": per stage, median bar and range over the runs (shaded: boss stages)</text>\n";
    // The extra 24 keeps the first panel's title and legend clear of the heading at y 22; it comes
    // out of the gap below the last panel.
    double top = kTop + 24;
    Panel(svg, top, "Attempts to clear", "attempts",
          {{"attempts", "#4e79a7", PerStage(runs, [](const StageResult& s) { return double(s.attempts); })}});
    top += kPanelHeight + kPanelGap;
    // The records hold seconds; the scale of 1/60 makes the axis and tooltips minutes.
    Panel(svg, top, "Game time to clear (from the previous stage's fall)", "minutes",
          {{"total", "#59a14f", PerStage(runs, [](const StageResult& s) { return s.seconds; })},
           {"in battle", "#8cd17d", PerStage(runs, [](const StageResult& s) { return s.battleSeconds; })}},
          1.0 / 60);
    top += kPanelHeight + kPanelGap;
    Panel(svg, top, "Scrap per stage", "scrap",
          {{"earned", "#f28e2b", PerStage(runs, [](const StageResult& s) { return double(s.scrapEarned); })},
           {"spent", "#e15759", PerStage(runs, [](const StageResult& s) { return double(s.scrapSpent); })}});
    top += kPanelHeight + kPanelGap;
    Panel(svg, top, "Defeats, all runs together", "defeats",
          {{"with a boss alive", "#b07aa1", DefeatTotals(runs, true)},
           {"without", "#9c9c9c", DefeatTotals(runs, false)}});
    svg << "<text x='" << kLeft + (kPlotWidth - kLeft - kRight) / 2 << "' y='" << height - 8
        << "' class='tick' text-anchor='middle'>stage</text>\n</svg>\n";
    return svg.str();
}

}  // namespace balance
