/*
 * Turns the drawings into JSON text and back, and keeps them in one file under the persistent data
 * path. Saving copies the shared strokes by value into StoredMandalas; loading parses the text,
 * rewrites bare x and y points as full samples, reads the pairs and gives each stroke a new shared
 * pointer. How well the text fitted is reported as Whole, Partly or None, which AsFit translates
 * for SavedFile. LoadAllMandalas replaces the caller's dictionary, while SaveAllMandalas may merge
 * the file's drawings into it.
 */
#include "frontend/mandala/MandalaSerializer.h"

#include <boost/describe/class.hpp>

#include "core/data/DictionaryReader.h"
#include "core/logging/D.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordWriter.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/SavedFile.h"
#include "frontend/mandala/PolarCoordinates.h"

namespace {

constexpr const char* kCategory = "Mandala";

// The dictionary as the file stores it, by value.
class StoredMandalas : public SerializableDictionary<std::string, MandalaInputHistory> {
  using Base = SerializableDictionary<std::string, MandalaInputHistory>;
  BOOST_DESCRIBE_CLASS(StoredMandalas, (Base), (), (), ())
};

// Load and Save go through this one object, so what it keeps about the file carries over from one
// to the other.
SavedFile& MandalaFile() {
  static SavedFile file;
  return file;
}

// A point object of the old form: bare x and y, no sample fields.
bool IsOldFormPoint(const boost::json::value& point) {
  if (!point.is_object()) return false;
  const boost::json::object& object = point.get_object();
  return !object.contains("inputPosition") && (object.contains("x") || object.contains("y"));
}

// A missing member counts as 0 and leaves ok alone. Only a member of another kind clears ok, and
// nothing here sets it back, so one flag can cover both x and y.
float NumberOr(const boost::json::object& object, const char* name, bool& ok) {
  const boost::json::value* value = object.if_contains(name);
  if (value == nullptr) return 0.0f;
  if (value->is_number()) return static_cast<float>(value->to_number<double>());
  ok = false;
  return 0.0f;
}

boost::json::object VectorObject(const Vector3& v) {
  return {{"x", FloatAsShortestDouble(v.x)}, {"y", FloatAsShortestDouble(v.y)}, {"z", FloatAsShortestDouble(v.z)}};
}

// Rewrites old-form points of every stroke as full samples, in place. A point whose x or y is not a number
// is logged and left out, as the reader leaves out what does not fit; the answer counts them.
int UpgradeOldForm(boost::json::object& document, const std::string& source) {
  boost::json::value* values = document.if_contains("_values");
  if (values == nullptr || !values->is_array()) return 0;
  int problems = 0;
  std::size_t strokeIndex = 0;
  for (boost::json::value& stroke : values->get_array()) {
    const std::size_t strokeAt = strokeIndex++;
    if (!stroke.is_object()) continue;
    boost::json::value* points = stroke.get_object().if_contains("points");
    if (points == nullptr || !points->is_array()) continue;
    boost::json::array& list = points->get_array();
    // Started afresh for each stroke, so that AddPoint measures lengths within that stroke alone.
    MandalaInputHistory upgraded;
    // The index moves on only when the point stays; after an erase the next point has already slid
    // into place i.
    for (std::size_t i = 0; i < list.size();) {
      boost::json::value& point = list[i];
      if (!IsOldFormPoint(point)) {
        ++i;
        continue;
      }
      bool ok = true;
      const boost::json::object& old = point.get_object();
      const Vector3 position(NumberOr(old, "x", ok), NumberOr(old, "y", ok), 0.0f);
      if (!ok) {
        D::Error(kCategory, source + ": member '_values[" + std::to_string(strokeAt) + "].points[" + std::to_string(i) +
                                "]' has an x or y that is not a number; the point is left out");
        ++problems;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      MandalaInputPoint sample;
      sample.inputPosition = position;
      sample.normalisedPosition = position / MandalaSerializer::OLD_FORM_FOLLOW_DISTANCE;
      sample.polarAngle = PolarCoordinates::GetAngleFromPos(position);
      sample.polarDistance = sample.normalisedPosition.magnitude();
      // AddPoint fills in lineLength, which bare points lack: (0, 0) followed by (3, 4) gives 0
      // and 5.
      upgraded.AddPoint(sample);
      const MandalaInputPoint& made = upgraded.points.back();
      // Overwrites the object that old refers to, so old must not be read after this.
      point = boost::json::object{{"inputPosition", VectorObject(made.inputPosition)},
                                  {"normalisedPosition", VectorObject(made.normalisedPosition)},
                                  {"lineLength", FloatAsShortestDouble(made.lineLength)},
                                  {"polarAngle", FloatAsShortestDouble(made.polarAngle)},
                                  {"polarDistance", FloatAsShortestDouble(made.polarDistance)}};
      ++i;
    }
  }
  return problems;
}

SavedFile::Fit AsFit(MandalaSerializer::Read read) {
  switch (read) {
    case MandalaSerializer::Read::Whole:
      return SavedFile::Fit::Whole;
    case MandalaSerializer::Read::Partly:
      return SavedFile::Fit::Partly;
    case MandalaSerializer::Read::None:
      // Leaves the switch for the return below, which also answers for values outside the enum.
      break;
  }
  return SavedFile::Fit::None;
}

}  // namespace

std::string MandalaSerializer::GetSavePath() { return (DataRoot::persistentDataPath() / MANDALA_SAVE_FILE).string(); }

std::string MandalaSerializer::ToText(const MandalaDictionary& allMandalas) {
  StoredMandalas stored;
  for (int i = 0; i < allMandalas.Count(); ++i) {
    const MandalaHistoryRef& value = allMandalas._values[static_cast<std::size_t>(i)];
    // Key and value are pushed together because the two lists are matched by index; a null stroke
    // is stored as an empty one to keep them level.
    stored._keys.push_back(allMandalas.GetKey(i));
    stored._values.push_back(value ? *value : MandalaInputHistory{});
  }
  return ToJson(stored);
}

MandalaSerializer::Read MandalaSerializer::FromText(std::string_view text, const std::string& source,
                                                    MandalaDictionary& out) {
  // Cleared before parsing, so a text that cannot be read leaves out empty.
  out.Clear();
  boost::json::value document;
  std::string error;
  if (!ParseJson(text, document, error)) {
    D::Error(kCategory, source, "is not valid JSON (" + error + ")");
    return Read::None;
  }
  if (!document.is_object()) {
    D::Error(kCategory, source, "holds", std::string(JsonKindName(document)), "instead of an object");
    return Read::None;
  }
  // Has to come before the reading below, which fills MandalaInputPoint fields and would not find
  // them in a bare x and y point.
  const int upgradeProblems = UpgradeOldForm(document.get_object(), source);
  StoredMandalas stored;
  const int problems = upgradeProblems + ReadDictionaryPairs(document.get_object(), stored, source, kCategory);
  // The strokes are moved out of stored, which is not used again.
  for (int i = 0; i < stored.Count(); ++i)
    out.Set(stored.GetKey(i), std::make_shared<MandalaInputHistory>(std::move(stored._values[static_cast<std::size_t>(i)])));
  return problems == 0 ? Read::Whole : Read::Partly;
}

bool MandalaSerializer::SaveAllMandalas(MandalaDictionary& allMandalas) {
  const std::string path = GetSavePath();
  const auto merge = [&](std::string_view text) {
    // The file's drawings, then the ones this run saved while it could not be read.
    MandalaDictionary merged;
    const Read read = FromText(text, path, merged);
    // Set after the file's drawings, so under the same name this run's drawing wins, and it stays
    // the stroke object that others share.
    for (int i = 0; i < allMandalas.Count(); ++i) merged.Set(allMandalas.GetKey(i), allMandalas.GetValue(i));
    // The text callback below reads allMandalas by reference, so text made after the merge
    // includes the file's drawings.
    allMandalas = std::move(merged);
    return AsFit(read);
  };
  if (MandalaFile().Save(path, [&] { return ToText(allMandalas); }, merge)) return true;
  D::Error(kCategory, "Could not save the drawings to", path);
  return false;
}

void MandalaSerializer::LoadAllMandalas(MandalaDictionary& allMandalas) {
  allMandalas.Clear();
  const std::string path = GetSavePath();
  // Read into a separate dictionary, so the caller's is filled only when the result is Whole or
  // Partly and otherwise stays empty.
  MandalaDictionary loaded;
  const SavedFile::Loaded result =
      MandalaFile().Load(path, [&](std::string_view text) { return AsFit(FromText(text, path, loaded)); });
  if (result == SavedFile::Loaded::SetAside) D::Error(kCategory, path, "set aside; starting without saved drawings");
  if (result == SavedFile::Loaded::Whole || result == SavedFile::Loaded::Partly) allMandalas = std::move(loaded);
}
