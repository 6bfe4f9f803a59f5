// The combinations panel's text, as rich text for a read-only text box.
#include "ui/run_combos_text.h"

#include "solver/run_combos.h"

using namespace model;
namespace ui {

namespace {

// Struck sets fade to grey, so that the sets still open read first; the
// digits every open set holds stand out in bold deep red.
const char kStruck[] = "<s style=\"color:#909090\">";
const char kCommon[] = "<b style=\"color:#B00000\">";

void AppendSet(QString& html, uint16_t digits, uint16_t common) {
  for (int d = 1; d <= 9; ++d) {
    if (!(digits & (1u << d))) continue;
    const QChar digit(u'0' + d);
    if (common & (1u << d)) {
      html += QLatin1String(kCommon) + digit + QLatin1String("</b>");
    } else {
      html += digit;
    }
  }
}

void AppendRun(QString& html, const Board& b, int row, int col, bool across) {
  const QString name = across ? QStringLiteral("横") : QStringLiteral("縦");
  const solver::RunAt run = solver::RunThrough(b, row, col, across);
  if (!run.Exists) {
    html += QStringLiteral("<p><b>%1</b> なし</p>").arg(name);
    return;
  }
  html += QStringLiteral("<p><b>%1 %2 (%3マス)</b><br>").arg(name).arg(run.Sum).arg(run.Length);
  const solver::RunCombos combos = solver::CombosOfRun(run.Sum, run.Length, run.Placed);
  if (combos.Sets.empty()) {
    html += QStringLiteral("組合せなし</p>");
    return;
  }
  bool first = true;
  for (const solver::ComboFit& set : combos.Sets) {
    if (!first) html += QLatin1Char(' ');
    first = false;
    if (set.Fits) {
      AppendSet(html, set.Digits, combos.Common);
    } else {
      html += QLatin1String(kStruck);
      AppendSet(html, set.Digits, 0);
      html += QLatin1String("</s>");
    }
  }
  html += QStringLiteral("<br>共通 ");
  if (combos.Common == 0) {
    html += QStringLiteral("なし");
  } else {
    AppendSet(html, combos.Common, combos.Common);
  }
  html += QStringLiteral("</p>");
}

}  // namespace

QString RunCombosHtml(const Board& b, int row, int col) {
  if (row < 1 || row > b.Rows || col < 1 || col > b.Cols || b.Cells[row][col].Kind != ckWhite) {
    return QString();
  }
  QString html;
  html.reserve(1024);
  // Down first, as the hint under the commands has it.
  AppendRun(html, b, row, col, false);
  AppendRun(html, b, row, col, true);
  return html;
}

}  // namespace ui
