# A one-node Slurm cluster in a folder of its own, for tests: munged with its own key, socket and
# files, slurmctld and slurmd on free ports of this machine, the clients pointed at it through
# SLURM_CONF. Nothing outside the folder is read or written. Source this file, then:
#   slurm_cluster_start DIR   (exports SLURM_CONF; returns non-zero with the logs on failure)
#   slurm_cluster_stop DIR    (stops every daemon it started)
# slurmd must run as root to start jobs, so the caller checks that first.

slurm_free_port() {
  local p
  for _ in $(seq 1 50); do
    p=$(( 20000 + RANDOM % 30000 ))
    if ! ss -Htln "sport = :$p" 2>/dev/null | grep -q .; then echo "$p"; return 0; fi
  done
  return 1
}

slurm_cluster_start() {
  local dir=$1 host ctl_port d_port cpus
  mkdir -p "$dir/munge" "$dir/state" "$dir/spool" "$dir/log"
  chmod 700 "$dir/munge"
  head -c 1024 /dev/urandom >"$dir/munge/munge.key"
  chmod 400 "$dir/munge/munge.key"
  munged --key-file="$dir/munge/munge.key" --socket="$dir/munge/socket" --pid-file="$dir/munge/munged.pid" \
    --log-file="$dir/munge/munged.log" --seed-file="$dir/munge/munged.seed" --force </dev/null ||
    { echo "slurm_cluster: munged did not start: $(cat "$dir/munge/munged.log" 2>/dev/null)"; return 1; }
  host=$(hostname -s)
  ctl_port=$(slurm_free_port) && d_port=$(slurm_free_port) || { echo "slurm_cluster: no free port"; return 1; }
  cpus=$(nproc)
  cat >"$dir/slurm.conf" <<CONF
ClusterName=zendratest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctl_port
SlurmdPort=$d_port
AuthType=auth/munge
AuthInfo=socket=$dir/munge/socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
MinJobAge=300
SchedulerParameters=sched_interval=1,bf_interval=1
SlurmdTimeout=30
MessageTimeout=5
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=30 State=UP
CONF
  export SLURM_CONF="$dir/slurm.conf"
  slurmctld -c -f "$SLURM_CONF" </dev/null || { echo "slurm_cluster: slurmctld did not start"; cat "$dir/log/slurmctld.log"; return 1; }
  slurmd -f "$SLURM_CONF" </dev/null || { echo "slurm_cluster: slurmd did not start"; cat "$dir/log/slurmd.log"; return 1; }
  # The node is usable once the controller has heard from it.
  for _ in $(seq 1 100); do
    sinfo -h -o '%t' 2>/dev/null | grep -qE '^(idle|mix|alloc)' && return 0
    sleep 0.1
  done
  echo "slurm_cluster: the node never came up"; sinfo 2>&1; tail -20 "$dir/log/slurmctld.log" "$dir/log/slurmd.log"
  return 1
}

# A daemon that has exited but was never reaped (no init to do it here) counts as gone.
slurm_alive() {
  [ -r "/proc/$1/stat" ] && ! awk '{ exit ($3 == "Z") ? 0 : 1 }' "/proc/$1/stat" 2>/dev/null
}

slurm_cluster_stop() {
  local dir=$1 f pid
  [ -f "$dir/slurm.conf" ] && SLURM_CONF="$dir/slurm.conf" scontrol shutdown >/dev/null 2>&1
  for f in slurmd.pid slurmctld.pid munge/munged.pid; do
    pid=$(cat "$dir/$f" 2>/dev/null) || continue  # a daemon that stopped removes its file
    [ "$f" = munge/munged.pid ] && kill "$pid" 2>/dev/null
    for _ in $(seq 1 50); do slurm_alive "$pid" || break; sleep 0.1; done
    slurm_alive "$pid" && kill -9 "$pid" 2>/dev/null
  done
  return 0
}
