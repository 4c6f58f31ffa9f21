#pragma once
// The elf's work list: what to build or upgrade and what to fetch, served front
// first in the order the jobs were appended. The elf owns neither the tower nor
// the pickup a job names.
#include <cstdint>
#include <deque>

struct tower;
struct click;

struct elf_job {
  float x = 0.0f;  // where the work is: the tower's or the pickup's position
  float y = 0.0f;
  ::tower* tower = nullptr;  // a build job: the tower to build or upgrade
  click* item = nullptr;     // a fetch job: the pickup to bring home
};

struct elf_job_queue {
  std::deque<elf_job> jobs;

  void add_job(const elf_job& job) { jobs.push_back(job); }
  bool has_jobs() const { return !jobs.empty(); }
  elf_job& current_job() { return jobs.front(); }  // the queue must not be empty
};
