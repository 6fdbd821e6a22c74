/*
 * Finds the sample data file, through an environment variable or a built-in default, and reads it
 * anew on each call into a JSON object.
 */
#include "standin/sample_store_data.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kelth::standin {

std::string sampleStoreDataPath() {
  // An empty variable counts as unset.
  if (const char* path = std::getenv("KELTH_STANDIN_STORE_DATA"); path && *path) return path;
#ifdef KELTH_SOURCE_DIR
  return KELTH_SOURCE_DIR "/standin/sample/store_data.json";
#else
  return "standin/sample/store_data.json";
#endif
}

Json sampleStoreData() {
  const std::string path = sampleStoreDataPath();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the sample store data " + path);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails below.
  Json data = Json::parse(text.str(), nullptr, false);
  if (!data.is_object()) throw std::runtime_error("the sample store data is not a JSON object: " + path);
  return data;
}

}  // namespace kelth::standin
