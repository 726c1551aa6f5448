#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/engine/Strings.h"

namespace platform {
namespace {

std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return std::string(Trim(line));
}

// Value of the first "key : value" line of /proc/cpuinfo.
std::string CpuInfoValue(std::string_view key) {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (Trim(std::string_view(line).substr(0, colon)) == key)
      return std::string(Trim(std::string_view(line).substr(colon + 1)));
  }
  return "";
}

std::string OsReleasePrettyName() {
  std::ifstream in("/etc/os-release");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
    return value;
  }
  return "";
}

struct SystemFacts {
  std::string uniqueId, model, os, processorType;
  int memory = 0, processors = 1, frequency = 0;
};

SystemFacts ReadSystem() {
  SystemFacts facts;
  utsname names{};
  uname(&names);

  // Same machine and same user give the same id across runs; nothing random is kept on disk.
  std::string machineId = ReadFirstLine("/etc/machine-id");
  if (machineId.empty()) machineId = ReadFirstLine("/var/lib/dbus/machine-id");
  if (machineId.empty()) machineId = names.nodename;
  // A name-based id (SHA-1 in the standard OID namespace): the seed cannot be read back from it.
  const std::string seed = machineId + ":" + std::to_string(getuid());
  uuid_t ns{}, id{};
  uuid_parse("6ba7b812-9dad-11d1-80b4-00c04fd430c8", ns);
  uuid_generate_sha1(id, ns, seed.data(), seed.size());
  static const char* kHex = "0123456789abcdef";
  for (unsigned char byte : id) {
    facts.uniqueId += kHex[byte >> 4];
    facts.uniqueId += kHex[byte & 15];
  }

  // The rest as a phone would report it: maker and model, system, memory in MB, cores, top clock in MHz.
  const std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
  facts.model = Trim(vendor + " " + product);
  if (facts.model.empty()) facts.model = std::string("Linux ") + names.machine;

  const std::string pretty = OsReleasePrettyName();
  facts.os = std::string(Trim(std::string("Linux ") + names.release + " " + pretty)) +
             (sizeof(void*) == 8 ? " 64bit" : " 32bit");

  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0)
    facts.memory = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  facts.processors =
      online > 0 ? static_cast<int>(online) : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  // The rated top clock where the kernel gives one; a virtual machine often shows only the current speed.
  const std::string maxKhz = ReadFirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  if (!maxKhz.empty()) {
    facts.frequency = static_cast<int>(std::atoll(maxKhz.c_str()) / 1000);
  } else if (const std::string mhz = CpuInfoValue("cpu MHz"); !mhz.empty()) {
    facts.frequency = static_cast<int>(std::lround(std::atof(mhz.c_str())));
  }
  facts.processorType = CpuInfoValue("model name");
  if (facts.processorType.empty()) facts.processorType = names.machine;
  return facts;
}

struct Overrides {
  std::optional<std::string> uniqueId, model, os, processorType;
  std::optional<int> memory, processors, frequency;
  std::optional<SystemLanguage> language;
};

std::mutex gMutex;
Overrides gOverrides;

const SystemFacts& System() {
  static const SystemFacts facts = ReadSystem();
  return facts;
}

template <class T>
T Pick(const std::optional<T>& override, const T& system) {
  return override ? *override : system;
}

}  // namespace

std::string DeviceInfo::deviceUniqueIdentifier() {
  std::lock_guard lock(gMutex);
  return Pick(gOverrides.uniqueId, System().uniqueId);
}
std::string DeviceInfo::deviceModel() {
  std::lock_guard lock(gMutex);
  return Pick(gOverrides.model, System().model);
}
std::string DeviceInfo::operatingSystem() {
  std::lock_guard lock(gMutex);
  return Pick(gOverrides.os, System().os);
}
int DeviceInfo::systemMemorySize() {
  std::lock_guard lock(gMutex);
  return Pick(gOverrides.memory, System().memory);
}
int DeviceInfo::processorCount() {
  std::lock_guard lock(gMutex);
  return Pick(gOverrides.processors, System().processors);
}
int DeviceInfo::processorFrequency() {
  std::lock_guard lock(gMutex);
  return Pick(gOverrides.frequency, System().frequency);
}
std::string DeviceInfo::processorType() {
  std::lock_guard lock(gMutex);
  return Pick(gOverrides.processorType, System().processorType);
}

SystemLanguage DeviceInfo::systemLanguage() {
  {
    std::lock_guard lock(gMutex);
    if (gOverrides.language) return *gOverrides.language;
  }
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view text(value);
    if (std::string_view(name) == "LANGUAGE") text = text.substr(0, text.find(':'));
    if (text.empty()) continue;
    return SystemLanguageFromLocale(text);
  }
  return SystemLanguage::Unknown;
}

void DeviceInfo::SetDeviceUniqueIdentifier(std::string id) {
  std::lock_guard lock(gMutex);
  gOverrides.uniqueId = std::move(id);
}
void DeviceInfo::SetDeviceModel(std::string model) {
  std::lock_guard lock(gMutex);
  gOverrides.model = std::move(model);
}
void DeviceInfo::SetOperatingSystem(std::string text) {
  std::lock_guard lock(gMutex);
  gOverrides.os = std::move(text);
}
void DeviceInfo::SetSystemMemorySize(int megabytes) {
  std::lock_guard lock(gMutex);
  gOverrides.memory = megabytes;
}
void DeviceInfo::SetProcessorCount(int count) {
  std::lock_guard lock(gMutex);
  gOverrides.processors = count;
}
void DeviceInfo::SetProcessorFrequency(int megahertz) {
  std::lock_guard lock(gMutex);
  gOverrides.frequency = megahertz;
}
void DeviceInfo::SetProcessorType(std::string text) {
  std::lock_guard lock(gMutex);
  gOverrides.processorType = std::move(text);
}
void DeviceInfo::SetSystemLanguage(SystemLanguage language) {
  std::lock_guard lock(gMutex);
  gOverrides.language = language;
}
void DeviceInfo::ResetOverrides() {
  std::lock_guard lock(gMutex);
  gOverrides = Overrides{};
}

}  // namespace platform
